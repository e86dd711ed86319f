// The pictures of the two image lists, decoded from the embedded BMP files into
// 32-bit surfaces with their colour key applied, loaded with their drawn runs.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "asset_tables.h"
#include "embedded.h"
#include "surface.h"

namespace tyrdysh {

// Decodes an 8-bit palette or 24-bit BMP. Pixels of exactly the key colour become
// keyed; a colour one step off the key stays drawn. Empty surface if undecodable.
Surface LoadPicture(const EmbeddedFile& file, ColourKey key);

class PictureStore {
 public:
  PictureStore() = default;
  // The weighted pictures point into this store's own pictures.
  PictureStore(const PictureStore&) = delete;
  PictureStore& operator=(const PictureStore&) = delete;

  // One picture per table row; files missing from the set leave their slot empty.
  void Load(std::span<const EmbeddedFile> files, std::span<const PictureInfo> table);
  // Null outside the list or for an empty slot.
  const LoadedPicture* Find(int index) const;
  // The picture weighted for `alpha` (1..254), or null: where Find is, and
  // when the alpha differs from both the one it is weighted for and the one
  // last asked for. Weighing costs several draws, so it waits until an alpha
  // comes twice in a row: a ship fading in, at a new alpha every frame, and
  // explosions side by side at alphas of their own, never weigh.
  const WeightedPicture* Weighted(int index, int alpha);

 private:
  struct WeightedSlot {
    std::optional<WeightedPicture> Picture;
    int LastAsked = 0;
  };
  std::vector<LoadedPicture> pictures_;
  std::vector<WeightedSlot> weighted_;
};

}  // namespace tyrdysh

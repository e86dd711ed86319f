/*
 * Decodes embedded BMP files into surfaces whose drawn pixels carry a marker bit, and keeps them
 * by table index. Weighted copies for blending are made on demand, in slots parallel to the
 * pictures they point into.
 */
#include "picture_store.h"

#include <SDL.h>

namespace tyrdysh {

Surface LoadPicture(const EmbeddedFile& file, ColourKey key) {
  SDL_Surface* decoded =
      SDL_LoadBMP_RW(SDL_RWFromConstMem(file.Data, static_cast<int>(file.Size)), 1);
  if (!decoded) return {};
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  if (!argb) return {};

  Surface picture(argb->w, argb->h);
  const bool keyed = key != ColourKey::None;
  const std::uint32_t keyRgb = KeyColourRgb(key);
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const unsigned char*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      const std::uint32_t rgb = row[x] & 0xFFFFFFu;
      // A keyed pixel becomes 0, while drawn black keeps the DrawnPixel bit, so the two stay
      // distinct.
      picture.At(x, y) = keyed && rgb == keyRgb ? 0u : rgb | DrawnPixel;
    }
  }
  SDL_FreeSurface(argb);
  return picture;
}

void PictureStore::Load(std::span<const EmbeddedFile> files, std::span<const PictureInfo> table) {
  // Weighted pictures point into pictures_, so they go before it is replaced.
  weighted_.clear();
  pictures_.assign(table.size(), LoadedPicture{});
  weighted_.resize(table.size());
  for (std::size_t i = 0; i < table.size() && i < files.size(); ++i)
    pictures_[i] = LoadedPicture(LoadPicture(files[i], table[i].Key));
}

const LoadedPicture* PictureStore::Find(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= pictures_.size()) return nullptr;
  const LoadedPicture& p = pictures_[static_cast<std::size_t>(index)];
  return p.Pixels.empty() ? nullptr : &p;
}

const WeightedPicture* PictureStore::Weighted(int index, int alpha) {
  const LoadedPicture* picture = Find(index);
  if (!picture) return nullptr;
  WeightedSlot& slot = weighted_[static_cast<std::size_t>(index)];
  std::optional<WeightedPicture>& weighted = slot.Picture;
  // For alphas 100, 100, 120, 100 the answers are null, weighted, null, weighted: the single 120
  // leaves the weights for 100 in place.
  const bool twiceInARow = slot.LastAsked == alpha;
  slot.LastAsked = alpha;
  if (weighted && weighted->Alpha() == alpha) return &*weighted;
  if (!twiceInARow) return nullptr;
  // Reweighing works in place, so a pointer returned earlier now shows the new alpha.
  if (weighted)
    weighted->Reweigh(alpha);
  else
    weighted.emplace(*picture, alpha);
  return &*weighted;
}

}  // namespace tyrdysh

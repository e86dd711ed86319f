// asset_generator <folder> [--desktop-icons <folder>] [--windows-icon <file.ico>] [--contact-sheet <file.png>]
// Writes every game asset into <folder>; the same input always gives the same bytes.
#include <filesystem>
#include <iostream>
#include <string>

#include "catalog.h"
#include "contact_sheet.h"

int main(int argc, char** argv) {
  using namespace assetgen;
  std::filesystem::path out, desktopOut, windowsIconOut, sheetOut;
  // An option needs a value after it, so one given last fails its `i + 1 < argc` test, is kept out
  // of the folder branch by its leading dashes and ends in the usage error, as do an unknown
  // option and a second folder.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--desktop-icons" && i + 1 < argc) {
      desktopOut = argv[++i];
    } else if (arg == "--windows-icon" && i + 1 < argc) {
      windowsIconOut = argv[++i];
    } else if (arg == "--contact-sheet" && i + 1 < argc) {
      sheetOut = argv[++i];
    } else if (out.empty() && !arg.starts_with("--")) {
      out = arg;
    } else {
      // An empty `out` doubles as the error flag tested after the loop, so a folder already read
      // has to be dropped here.
      out.clear();
      break;
    }
  }
  if (out.empty()) {
    std::cerr << "usage: asset_generator <folder> [--desktop-icons <folder>] [--windows-icon <file.ico>] [--contact-sheet <file.png>]\n";
    return 2;
  }
  try {
    const auto game = GameFiles();
    for (const AssetFile& f : game) WriteBytes(out / f.Name, f.Data);
    // Built even without --desktop-icons, because the contact sheet takes these files too.
    const auto desktop = DesktopIcons();
    if (!desktopOut.empty())
      for (const AssetFile& f : desktop) WriteBytes(desktopOut / f.Name, f.Data);
    if (!windowsIconOut.empty()) WriteBytes(windowsIconOut, WindowsIcon().Data);
    if (!sheetOut.empty()) WriteBytes(sheetOut, EncodePng(ContactSheet(game, desktop)));
  } catch (const std::exception& e) {
    std::cerr << "asset_generator: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

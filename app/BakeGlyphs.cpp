// magbead_bake_glyphs OUT FILE...: bakes the glyph atlas of the browser build, which has no
// FreeType. It holds every character of the given files (the content and the sources of the
// game's texts) and the printable ASCII range, at the sizes the browser draws from.

#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/render/BakedFont.h"
#include "engine/render/FontAtlas.h"

namespace {

// Steps of about 1.5: a text is drawn from the next larger size, scaled down by less than
// a third, which keeps it sharp; the largest covers the biggest titles on phone screens.
const std::vector<int> kSizes = {18, 28, 42, 64, 96};

bool AddCharacters(const std::string& path, std::set<char32_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (char32_t c : mb::DecodeUtf8(text)) {
    if (c >= 0x80 && c != 0xFFFD) out.insert(c);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "Usage: magbead_bake_glyphs OUT FILE...  (bakes every character of the files)\n";
    return 2;
  }
  std::set<char32_t> characters;
  for (char32_t c = 0x20; c < 0x7F; ++c) characters.insert(c);
  characters.insert(0xFFFD);
  for (int i = 2; i < argc; ++i) {
    if (!AddCharacters(argv[i], characters)) {
      std::cerr << "The file " << argv[i] << " could not be read.\n";
      return 1;
    }
  }
  mb::FontAtlas atlas;
  std::string error;
  mb::BakedFont baked;
  if (!atlas.Open(mb::FontFile{}, error) ||
      !atlas.Bake(std::u32string(characters.begin(), characters.end()), kSizes, baked, error) ||
      !mb::SaveBakedFont(baked, argv[1], error)) {
    std::cerr << error << "\n";
    return 1;
  }
  std::cout << characters.size() << " characters at " << kSizes.size() << " sizes, atlas "
            << baked.width << "x" << baked.height << ", in " << argv[1] << "\n";
  return 0;
}

# subset_font.py <font> <output> <characters> <family> <hinting>: writes the font
# with only the glyphs of the characters given (pyftsubset's ranges:
# U+0020-007E,...), outlines and kerning kept so that each glyph is drawn as
# before, its hinting programs kept or dropped (<hinting>: keep or drop), and the
# family renamed, as the font's licence asks of a modified font whose name is
# reserved. Run by the Python of Debian's fonttools (cmake/Embed.cmake).
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

source, output, characters, family, hinting = sys.argv[1:6]
options = subset.Options()
options.layout_features = []  # neither SDL_ttf (without HarfBuzz) nor Dear ImGui shapes text
options.notdef_outline = True  # the box drawn for a character the font lacks
options.hinting = {'keep': True, 'drop': False}[hinting]
font = TTFont(source, recalcTimestamp=False)  # the same bytes at every build
subsetter = subset.Subsetter(options)
subsetter.populate(unicodes=subset.parse_unicodes(characters))
subsetter.subset(font)
for record in font['name'].names:
    if record.nameID in (1, 3, 4, 6, 16):
        text = record.toUnicode()
        record.string = text.replace('Liberation Sans', family).replace('LiberationSans', family.replace(' ', ''))
font.save(output)

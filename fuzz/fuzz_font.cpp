// Fuzz target: the font strip, and a line of text drawn with whatever it loaded.
#include "FuzzDisplay.h"
#include "FuzzSupport.h"
#include "gfx/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzzFolder().write("base_font_mask.bmp", data, size);
    BitmapFont font;
    if (loadFont(font, "base_font_mask.bmp"))
        drawText(font, "Puzzle fly ap, 0-9!", 20, 30, 0xEF07, fuzzDisplay());
    return 0;
}

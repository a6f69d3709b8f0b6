// The eight preset pictures, 640 x 480 as the player sees them, stored as BMPs of 24, 16 and 8 bits.
#include "Assets.h"
#include "Scenes.h"

bool writePictures(const OutputFolder& folder)
{
    struct Preset {
        const char* name;
        void (*draw)(Canvas&);
        int bits;
    };
    const Preset presets[] = {
        {kPresetPictures[0], drawCats, 24},         {kPresetPictures[1], drawHouse, 24},
        {kPresetPictures[2], drawClassicCar, 16},   {kPresetPictures[3], drawField, 24},
        {kPresetPictures[4], drawChristmasToys, 8}, {kPresetPictures[5], drawSquirrel, 24},
        {kPresetPictures[6], drawTower, 16},        {kPresetPictures[7], drawWaterfall, 24},
    };
    for (const Preset& p : presets) {
        Canvas canvas(640, 480);
        p.draw(canvas);
        Picture picture = pictureFromCanvas(canvas);
        bool ok = p.bits == 24   ? writePicture24(folder, p.name, picture)
                  : p.bits == 16 ? writePicture16(folder, p.name, picture)
                                 : writePicture8(folder, p.name, picture);
        if (!ok)
            return false;
    }
    return true;
}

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
        {"cats.bmp", drawCats, 24},          {"house1.bmp", drawHouse, 24},
        {"classic_car.bmp", drawClassicCar, 16}, {"field.bmp", drawField, 24},
        {"christmas_toys.bmp", drawChristmasToys, 8}, {"squirrel.bmp", drawSquirrel, 24},
        {"tower.bmp", drawTower, 16},        {"waterfall1.bmp", drawWaterfall, 24},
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

// The small fixed world a saved game is loaded against: its picture and its figure masks.
#include "SavedGameWorld.h"

#include <fstream>
#include <memory>
#include <stdexcept>

#include "support/BmpBuilder.h"

namespace {

// Wide enough for a handful of figures side by side, tall enough for several shelves.
constexpr int kPictureWidth = 72;
constexpr int kPictureHeight = 96;

Bytes worldPicture()
{
    Bytes bytes = bmpHeader(kPictureWidth, kPictureHeight, 24);
    for (int row = 0; row < kPictureHeight; ++row)
        for (int column = 0; column < kPictureWidth; ++column)
            bytes.insert(bytes.end(), {static_cast<unsigned char>(column * 3), static_cast<unsigned char>(row * 2),
                                       static_cast<unsigned char>(column * row)});
    return bytes;
}

// An ellipse filling the box, with a softer rim.
void makeFigure(Mask& mask, uint16_t width, uint16_t height)
{
    mask.width = width;
    mask.height = height;
    mask.halfWidth = static_cast<int16_t>(width >> 1);
    mask.halfHeight = static_cast<int16_t>(height >> 1);
    mask.coverage = std::make_unique<uint8_t[]>(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float u = (2.0f * x + 1.0f - width) / width;
            float v = (2.0f * y + 1.0f - height) / height;
            float r = u * u + v * v;
            mask.coverage[y * width + x] = r <= 0.7f ? 255 : r <= 1.0f ? 128 : 0;
        }
    }
}

// The figure's coverage in columns [left, right), nothing elsewhere, over the figure's box.
void makePart(Mask& part, const Mask& figure, int left, int right)
{
    makeFigure(part, figure.width, figure.height);
    for (int y = 0; y < figure.height; ++y)
        for (int x = 0; x < figure.width; ++x)
            if (x < left || x >= right)
                part.coverage[y * figure.width + x] = 0;
}

}  // namespace

void enterWorld(const std::filesystem::path& folder)
{
    std::filesystem::current_path(folder);
    Bytes picture = worldPicture();
    std::ofstream out(kWorldPicture, std::ios::binary);
    out.write(reinterpret_cast<const char*>(picture.data()), static_cast<std::streamsize>(picture.size()));
    if (!out)
        throw std::runtime_error("cannot write the saved game's picture");
}

void makeWorldFigures(FigureTable& table)
{
    assignFigureParts(table);
    for (int f = 0; f < kFigureCount; ++f) {
        Mask& figure = table.entries[f];
        makeFigure(figure, static_cast<uint16_t>(22 + 2 * (f % 4)), static_cast<uint16_t>(24 + 3 * (f % 3)));
        int parts = table.partCounts[f];
        for (int n = 0; n < parts; ++n)
            makePart(table.entries[kFigureCount + table.parts[f][n]], figure, n * figure.width / parts,
                     (n + 1) * figure.width / parts);
    }
}

// Writes the toolbar images that a family draws of what its buttons make: "<command id>.png"
// at the toolbar's size into the folder, and each at 24 pixels into its "24" folder.

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "Pg/GeometryBarImages.h"
#include "app/QLDoc.h"
#include "formula/FormulaBarImages.h"
#include "framework/DocData.h"
#include "framework/TypeRegistration.h"
#include "platform/gdi/ImageFile.h"

namespace {

constexpr int kSizes[] = {16, 24};

bool WriteImages(const std::vector<BarImage>& arrImages, const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const BarImage& picture : arrImages) {
        if (picture.image.IsEmpty()) {
            std::fprintf(stderr, "make_family_images: command %u draws no picture\n", picture.nCommand);
            return false;
        }
        const std::filesystem::path path = folder / (std::to_string(picture.nCommand) + ".png");
        if (SaveImageToFile(picture.image, path.string(), ImageFormat::Png) != ImageError::None) {
            std::fprintf(stderr, "make_family_images: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    RegisterObjectTypes();
    CQLDoc doc;
    doc.m_bAutoDelete = FALSE;
    if (!doc.GetDocData()->InitNewDocument())
        return 1;
    const std::filesystem::path folder(argv[1]);
    for (const int nSize : kSizes) {
        std::vector<BarImage> arrImages = DrawFormulaBarImages(&doc, nSize);
        if (arrImages.empty()) {
            std::fprintf(stderr, "make_family_images: the formula templates draw no pictures\n");
            return 1;
        }
        std::vector<BarImage> arrGeometry = DrawGeometryBarImages(&doc, nSize);
        if (arrGeometry.empty()) {
            std::fprintf(stderr, "make_family_images: the geometry board draws no pictures\n");
            return 1;
        }
        arrImages.insert(arrImages.end(), std::make_move_iterator(arrGeometry.begin()), std::make_move_iterator(arrGeometry.end()));
        if (!WriteImages(arrImages, nSize == kSizes[0] ? folder : folder / std::to_string(nSize)))
            return 1;
    }
    return 0;
}

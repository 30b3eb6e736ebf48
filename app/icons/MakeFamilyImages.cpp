// Writes the toolbar images that a family draws of what its buttons make: "<command id>.png"
// at the toolbar's size into the folder, and each at 24 pixels into its "24" folder.

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "Pg/GeometryBarImages.h"
#include "app/ApparatusMenuImages.h"
#include "app/QLDoc.h"
#include "formula/FormulaBarImages.h"
#include "framework/DocData.h"
#include "framework/TypeRegistration.h"
#include "platform/gdi/ImageFile.h"

namespace {

constexpr int kSizes[] = {16, 24};

// Every picture into the folder; one that a family could not draw is named, and fails the run
// where the family draws every one of its buttons (an apparatus menu's item without a picture
// keeps its text alone).
bool WriteImages(const std::vector<BarImage>& arrImages, const std::filesystem::path& folder, bool bEveryOne)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    bool bAll = true;
    for (const BarImage& picture : arrImages) {
        if (picture.image.IsEmpty()) {
            std::fprintf(stderr, "make_family_images: command %u draws no picture\n", picture.nCommand);
            bAll = !bEveryOne && bAll;
            continue;
        }
        const std::filesystem::path path = folder / (std::to_string(picture.nCommand) + ".png");
        if (SaveImageToFile(picture.image, path.string(), ImageFormat::Png) != ImageError::None) {
            std::fprintf(stderr, "make_family_images: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return bAll;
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
        const std::filesystem::path sized = nSize == kSizes[0] ? folder : folder / std::to_string(nSize);
        if (!WriteImages(arrImages, sized, true) || !WriteImages(DrawApparatusMenuImages(&doc, nSize), sized, false))
            return 1;
    }
    return 0;
}

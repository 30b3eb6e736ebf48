# The structure benchmark draws its reference with RDKit's cairo drawer (Debian's librdkit-dev,
# whose headers need Boost's).
pkg_check_modules(CHEMISTRY_BENCH_CAIRO REQUIRED IMPORTED_TARGET cairo)
find_path(RDKIT_INCLUDE_DIR GraphMol/MolDraw2D/MolDraw2DCairo.h PATH_SUFFIXES rdkit REQUIRED)
find_library(RDKIT_MOLDRAW2D_LIB RDKitMolDraw2D REQUIRED)
find_library(RDKIT_GRAPHMOL_LIB RDKitGraphMol REQUIRED)
find_library(RDKIT_RDGENERAL_LIB RDKitRDGeneral REQUIRED)
find_library(RDKIT_RDGEOMETRY_LIB RDKitRDGeometryLib REQUIRED)
target_include_directories(bench_ChemistryBench SYSTEM PRIVATE ${RDKIT_INCLUDE_DIR})
target_link_libraries(bench_ChemistryBench PRIVATE ${RDKIT_MOLDRAW2D_LIB} ${RDKIT_GRAPHMOL_LIB}
  ${RDKIT_RDGENERAL_LIB} ${RDKIT_RDGEOMETRY_LIB} PkgConfig::CHEMISTRY_BENCH_CAIRO)

# Libraries behind the drawing and host layers.
pkg_check_modules(LUMORA_GDI_DEPS REQUIRED IMPORTED_TARGET cairo pixman-1 freetype2 fontconfig libpng libjpeg)
find_library(LUMORA_GIF_LIBRARY gif REQUIRED)
target_link_libraries(lumora_platform PUBLIC PkgConfig::LUMORA_GDI_DEPS ${LUMORA_GIF_LIBRARY})
pkg_check_modules(LUMORA_SDL REQUIRED IMPORTED_TARGET sdl2)
target_link_libraries(lumora_platform PUBLIC PkgConfig::LUMORA_SDL)
# The display host keeps X errors about windows already gone from ending the program.
pkg_check_modules(LUMORA_X11 REQUIRED IMPORTED_TARGET x11)
target_link_libraries(lumora_platform PRIVATE PkgConfig::LUMORA_X11)
set_source_files_properties(${CMAKE_SOURCE_DIR}/platform/host/SdlXErrors.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# Sound and media players: playbin with an app sink for video frames and an app source for
# sounds held in memory.
pkg_check_modules(LUMORA_GST REQUIRED IMPORTED_TARGET gstreamer-1.0 gstreamer-app-1.0 gstreamer-video-1.0)
target_link_libraries(lumora_platform PUBLIC PkgConfig::LUMORA_GST)
# Printers: the print server's destinations, their media and the jobs sent to them.
find_path(LUMORA_CUPS_INCLUDE_DIR cups/cups.h REQUIRED)
find_library(LUMORA_CUPS_LIBRARY cups REQUIRED)
target_include_directories(lumora_platform PUBLIC ${LUMORA_CUPS_INCLUDE_DIR})
target_link_libraries(lumora_platform PUBLIC ${LUMORA_CUPS_LIBRARY})

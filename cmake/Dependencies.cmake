# Every outside library the project uses, found once here (Debian packages).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)  # large pictures decoded straight into the renderer's copy
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)  # music streamed from its OGG bytes
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(HYPHEN IMPORTED_TARGET hyphen)
if(NOT TARGET PkgConfig::HYPHEN)  # Debian's libhyphen-dev ships no hyphen.pc
  find_library(HYPHEN_LIB hyphen REQUIRED)
  add_library(PkgConfig::HYPHEN INTERFACE IMPORTED)
  target_link_libraries(PkgConfig::HYPHEN INTERFACE ${HYPHEN_LIB})
endif()
pkg_check_modules(PHYSFS REQUIRED IMPORTED_TARGET physfs)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(nlohmann_json REQUIRED)
find_package(pugixml REQUIRED)
find_package(glm REQUIRED)
find_package(spdlog REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
if(VELMIRA_TESTS)
  find_package(GTest REQUIRED)
endif()
if(VELMIRA_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Dear ImGui: Debian ships the core as a static library and the backends as sources.
find_library(IMGUI_LIB imgui REQUIRED)
set(IMGUI_INCLUDE_DIR /usr/include/imgui)
set(VELMIRA_IMGUI_BACKEND_DIR /usr/share/doc/libimgui-dev/examples/backends
    CACHE PATH "Folder of Dear ImGui's backend sources (imgui_impl_sdlrenderer.cpp)")
set(IMGUI_BACKEND_DIR ${VELMIRA_IMGUI_BACKEND_DIR})
# The hyphenation dictionaries of the rich-text view (hyph_ru_RU.dic, hyph_en_US.dic).
set(VELMIRA_HYPHEN_DIR /usr/share/hyphen CACHE PATH "Folder of the libhyphen dictionaries")
find_library(STB_LIB stb REQUIRED)  # libimgui.a leaves stb_truetype and stb_rect_pack to Debian's libstb
if(NOT EXISTS ${IMGUI_BACKEND_DIR}/imgui_impl_sdlrenderer.cpp)
  message(FATAL_ERROR "Dear ImGui's SDL_Renderer backend source is missing from ${IMGUI_BACKEND_DIR}: "
                      "reinstall libimgui-dev with its documentation files (dpkg may be excluding /usr/share/doc)")
endif()

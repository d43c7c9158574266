# The demo fonts: every file of the engine's font table, copied into the build
# tree's font folder from Debian's free font packages (scripts/install-deps.sh
# installs them), with each package's licence beside the files it gave.
# Families Debian does not carry get close free stand-ins under the table's
# file names; FreeType reads a face by its content, not its file extension.
#
# Rows: file in the font folder, Debian package, installed file under /usr/share.
set(VRDN_FONT_ROWS
  DejaVuSans.ttf                      fonts-dejavu-core     fonts/truetype/dejavu/DejaVuSans.ttf
  DejaVuSans-Bold.ttf                 fonts-dejavu-core     fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  DejaVuSans-Oblique.ttf              fonts-dejavu-extra    fonts/truetype/dejavu/DejaVuSans-Oblique.ttf
  DejaVuSans-BoldOblique.ttf          fonts-dejavu-extra    fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf
  DejaVuSansMono.ttf                  fonts-dejavu-core     fonts/truetype/dejavu/DejaVuSansMono.ttf
  Vollkorn/Vollkorn.otf               fonts-vollkorn        fonts/truetype/vollkorn/Vollkorn-Regular.ttf
  Vollkorn/Vollkorn-Bold.otf          fonts-vollkorn        fonts/truetype/vollkorn/Vollkorn-Bold.ttf
  Vollkorn/Vollkorn-Italic.otf        fonts-vollkorn        fonts/truetype/vollkorn/Vollkorn-Italic.ttf
  Vollkorn/Vollkorn-BoldItalic.otf    fonts-vollkorn        fonts/truetype/vollkorn/Vollkorn-BoldItalic.ttf
  DroidFonts/DroidSerif-Regular.ttf   fonts-noto-core       fonts/truetype/noto/NotoSerif-Regular.ttf
  DroidFonts/DroidSerif-Bold.ttf      fonts-noto-core       fonts/truetype/noto/NotoSerif-Bold.ttf
  DroidFonts/DroidSerif-Italic.ttf    fonts-noto-core       fonts/truetype/noto/NotoSerif-Italic.ttf
  DroidFonts/DroidSerif-BoldItalic.ttf fonts-noto-core      fonts/truetype/noto/NotoSerif-BoldItalic.ttf
  DroidFonts/DroidSansFallback.ttf    fonts-droid-fallback  fonts-droid-fallback/truetype/DroidSansFallback.ttf
  DroidFonts/DroidSans-Bold.ttf       fonts-noto-core       fonts/truetype/noto/NotoSans-Bold.ttf
  cheboygan/Cheboyga.ttf              fonts-league-spartan  fonts/opentype/league-spartan/LeagueSpartan-Bold.otf
  MutantA/MutantA-MediumOblique.ttf   fonts-dejavu-extra    fonts/truetype/dejavu/DejaVuSansCondensed-Oblique.ttf
  League_Gothic.otf                   fonts-bebas-neue      fonts/opentype/bebas-neue/BebasNeue-Regular.otf
)

set(font_dir ${VRDN_PKGDATA_DIR}/ogre/common/100_fonts/fonts)
set(font_outputs "")

# copy_font_file(FROM TO): one copy rule, once per destination.
function(copy_font_file from to)
  if(NOT "${to}" IN_LIST font_outputs)
    add_custom_command(OUTPUT ${to}
      COMMAND ${CMAKE_COMMAND} -E copy ${from} ${to}
      DEPENDS ${from}
      VERBATIM)
    set(font_outputs ${font_outputs} ${to} PARENT_SCOPE)
  endif()
endfunction()

list(LENGTH VRDN_FONT_ROWS row_items)
math(EXPR last "${row_items} - 1")
foreach(i RANGE 0 ${last} 3)
  math(EXPR package_at "${i} + 1")
  math(EXPR source_at "${i} + 2")
  list(GET VRDN_FONT_ROWS ${i} file)
  list(GET VRDN_FONT_ROWS ${package_at} package)
  list(GET VRDN_FONT_ROWS ${source_at} source)
  get_filename_component(folder ${font_dir}/${file} DIRECTORY)
  copy_font_file(/usr/share/${source} ${font_dir}/${file})
  copy_font_file(/usr/share/doc/${package}/copyright ${folder}/${package}.copyright)
endforeach()

add_custom_target(layout_fonts DEPENDS ${font_outputs})
add_dependencies(pkgdata layout_fonts)

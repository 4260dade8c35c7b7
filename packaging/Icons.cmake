# The icon, the Z of the title's logo: the square of the title picture that
# ZX_ICON_CROP names, scaled pixel for pixel to the hicolor theme's sizes,
# and as SVG for any other size. Sets zx_icons, the icons to install, each
# in its folder of the theme under zx_icon_folder.

set(zx_icon_folder ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(zx_title_picture ${ZX_ISSUE_DIR}/pictures/title.png)
set(zx_icons)
foreach(size 16 22 24 32 48 64 128 256)
    set(folder ${zx_icon_folder}/${size}x${size}/apps)
    add_custom_command(
        OUTPUT ${folder}/${ZX_ISSUE_PACKAGE}.png
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND zxicon --crop ${ZX_ICON_CROP} --size ${size} ${zx_title_picture}
                ${folder}/${ZX_ISSUE_PACKAGE}.png
        DEPENDS zxicon ${zx_title_picture}
        COMMENT "Drawing the ${size}x${size} icon from the title picture"
        VERBATIM
    )
    list(APPEND zx_icons ${folder}/${ZX_ISSUE_PACKAGE}.png)
endforeach()
set(folder ${zx_icon_folder}/scalable/apps)
add_custom_command(
    OUTPUT ${folder}/${ZX_ISSUE_PACKAGE}.svg
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND zxicon --crop ${ZX_ICON_CROP} --svg ${zx_title_picture} ${folder}/${ZX_ISSUE_PACKAGE}.svg
    DEPENDS zxicon ${zx_title_picture}
    COMMENT "Drawing the scalable icon from the title picture"
    VERBATIM
)
list(APPEND zx_icons ${folder}/${ZX_ISSUE_PACKAGE}.svg)
add_custom_target(zx_icons ALL DEPENDS ${zx_icons})

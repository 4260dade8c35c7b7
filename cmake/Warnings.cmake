# Every target of the project compiles with these warnings. The developers'
# trees make them errors (ZX_WERROR, on by default); a distribution's package
# build turns that off, so that a newer compiler's new warning does not stop
# it.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)
if(ZX_WERROR)
    add_compile_options(-Werror)
endif()

if(ZX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

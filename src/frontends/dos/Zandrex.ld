/* The real-mode layout of ZANDREX.EXE's executable part.

   Two segments: the code, addressed from CS = the load segment, at image
   offset 0; the data, addressed from DS = ES = SS, at the first paragraph
   after the code. Both start at address 0 of their segment. The data segment
   holds the initialised data (in the file), then the bss and the stack
   (behind the file's image, cleared by the start-up code), all within one
   64 KB segment with the stack's top at StackTop.

   The packer takes the two program headers' sizes and places from the ELF
   file to write the MZ header. */

OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

StackTop = 0xFFF0;        /* below 10000h: SP would wrap where ESP does not */
StackMinimum = 0x2000;    /* a floor; the measured need is checked after the link */

PHDRS {
    code PT_LOAD;
    data PT_LOAD;
}

SECTIONS {
    .text 0 : AT(0) {
        *(.text.start)
        *(.text .text.*)
    } :code

    .data 0 : AT(ALIGN(LOADADDR(.text) + SIZEOF(.text), 16)) {
        *(.rodata .rodata.*)
        *(.data .data.*)
    } :data

    /* Static constructors and destructors: the start-up code runs none, so
       there must be none. */
    .init_array : {
        *(.init_array .init_array.* .ctors .ctors.* .preinit_array)
        *(.fini_array .fini_array.* .dtors .dtors.*)
    } :data

    /* Position-independent code's tables: there must be none. */
    .got : { *(.got .got.* .igot .igot.*) } :data
    .plt : { *(.plt .plt.* .iplt) } :data

    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        __bss_end = .;
    } :data

    __stack_bottom = ALIGN(__bss_end, 16);
    .stack __stack_bottom (NOLOAD) : {
        . += StackTop - __stack_bottom;
    } :data

    /DISCARD/ : {
        *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.rel.* .rela.*)
    }
}

ASSERT(SIZEOF(.init_array) == 0, "the DOS program has static constructors or destructors: the start-up code runs none")
ASSERT(SIZEOF(.got) == 0 && SIZEOF(.plt) == 0, "the DOS program has position-independent code (GOT or PLT): build with -fno-pic -fno-pie")
ASSERT(__bss_end <= StackTop - StackMinimum, "the DOS program's data and bss leave less than the minimum stack in the 64 KB data segment")
ASSERT(SIZEOF(.text) <= 0x10000, "the DOS program's code is over 64 KB")

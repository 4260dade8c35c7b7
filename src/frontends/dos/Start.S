# The program's entry point. DOS has loaded the image, set CS:IP to here and
# SS:SP to the top of the data segment, both from the MZ header; DS and ES
# still hold the PSP. The code that follows is the compiler's 16-bit code
# with 32-bit operands (.code16gcc), which addresses all data through DS, ES
# and SS as one segment and through ESP as the stack pointer.
    .code16
    .section .text.start, "ax"
    .globl _start
_start:
    cli
    movw %ss, %ax
    movw %ax, %ds
    movw %ax, %es
    movzwl %sp, %esp        # ESP's upper half 0: the compiler addresses through ESP
    sti
    xorl %ebp, %ebp
    cld                     # the compiler counts on the direction flag clear

    # DOS does not clear the memory behind the loaded image: clear the bss.
    movw $__bss_start, %di
    movw $__bss_end, %cx
    subw %di, %cx
    xorb %al, %al
    rep stosb

    calll DosMain           # a .code16gcc function returns with a 32-bit retl

    # DosMain does not return; should it ever, end with exit code 0.
    movw $0x4C00, %ax
    int $0x21

    .section .note.GNU-stack, "", @progbits

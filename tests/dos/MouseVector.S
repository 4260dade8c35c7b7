# MOUSEVEC.COM, the DOSBox test's helper run by autoexec before the reader:
# takes away DOSBox's mouse driver as a PC without one leaves it.
#   MOUSEVEC N   the interrupt 33h vector set to 0000:0000
#   MOUSEVEC I   the vector set to an IRET that stays resident
    .code16
    .text
    .globl _start
_start:
    xorw %ax, %ax
    movw %ax, %es
    cli
    cmpb $0x49, 0x82        # the command line's first letter: I
    je iret_vector
    movw %ax, %es:0xCC      # 0000:0000
    movw %ax, %es:0xCE
    sti
    movw $0x4C00, %ax
    int $0x21

iret_vector:
    movw $resident_iret, %es:0xCC
    movw %cs, %es:0xCE
    sti
    movw $0x3100, %ax       # stay resident up to and with the IRET
    movw $((resident_end - _start + 0x100 + 15) / 16), %dx
    int $0x21

resident_iret:
    iret
resident_end:

    .section .note.GNU-stack, "", @progbits

# SCRDUMP.COM, the DOSBox test's helper run by autoexec after the reader:
# writes the colour text screen (B800:0000, 80x25 cells of character and
# attribute, 4000 bytes) and the BIOS cursor position of page 0 (0040:0050,
# column then row) to SCREEN.BIN in the current directory, then waits for
# a key, so that the test can also capture the screen before DOSBox closes.
    .code16
    .text
    .globl _start
_start:
    # Copy the screen and the cursor into the buffer behind the code.
    pushw %ds
    movw $0xB800, %ax
    movw %ax, %ds
    xorw %si, %si
    movw $buffer, %di
    movw $2000, %cx
    cld
    rep movsw
    movw $0x0040, %ax
    movw %ax, %ds
    movw $0x0050, %si
    movsw
    popw %ds

    movb $0x3C, %ah         # create SCREEN.BIN
    xorw %cx, %cx
    movw $name, %dx
    int $0x21
    jc done
    movw %ax, %bx
    movb $0x40, %ah         # write 4002 bytes
    movw $4002, %cx
    movw $buffer, %dx
    int $0x21
    movb $0x3E, %ah         # close
    int $0x21

    xorb %ah, %ah           # wait for a key
    int $0x16
done:
    movw $0x4C00, %ax
    int $0x21

name:
    .asciz "SCREEN.BIN"
buffer:
    .section .note.GNU-stack, "", @progbits

# VECTORS.COM, the DOSBox test's helper around the reader. DOS itself puts
# back the INT 23h and INT 24h vectors that an ending program's PSP holds,
# so what a program restored on its own is seen only as it ends:
#   VECTORS R   stays resident: notes the INT 23h and INT 24h vectors now,
#               and hooks INT 21h to note them again whenever a program ends
#               with function 4Ch, before DOS's own restore; INT 66h points
#               at the notes
#   VECTORS P   writes VECTORS.TXT in the current directory, one line:
#               "before S:O S:O exit S:O S:O after S:O S:O" (INT 23h, then
#               INT 24h: at R, at the last program end since R, and now),
#               "exit none" in place of the exit pair if no program ended
#   VECTORS B   as R, and turns DOS's break checking on, as BREAK=ON does
#               (DOSBox's shell has no BREAK command)
    .code16
    .text
    .globl _start
_start:
    cld
    cmpb $0x50, 0x82        # the command line's first letter: P
    je print
    cmpb $0x42, 0x82        # B
    jne 7f
    movw $0x3301, %ax       # set the break flag
    movb $1, %dl
    int $0x21

    # R: the vectors now, the hook, the notes' address in INT 66h.
7:  movw $before, %di
    call copy_vectors
    xorw %ax, %ax
    movw %ax, %es
    cli
    movw %es:0x84, %ax      # the old INT 21h, offset then segment
    movw %ax, old21
    movw %es:0x86, %ax
    movw %ax, old21+2
    movw $hook21, %es:0x84
    movw %cs, %es:0x86
    movw $before, %es:0x198 # INT 66h: the notes
    movw %cs, %es:0x19A
    sti
    movw $0x3100, %ax       # stay resident up to and with the notes
    movw $((resident_end - _start + 0x100 + 15) / 16), %dx
    int $0x21

    # A program's end: the vectors it leaves, then DOS's own handler.
hook21:
    cmpb $0x4C, %ah
    jne 1f
    pushw %ds
    pushw %es
    pushw %si
    pushw %di
    pushw %cx
    pushw %cs
    popw %es
    movw $at_exit, %di
    call copy_vectors
    movb $1, %cs:exited
    popw %cx
    popw %di
    popw %si
    popw %es
    popw %ds
1:  ljmpw *%cs:old21

    # The 8 bytes of vectors 23h and 24h from 0000:008C to ES:DI; keeps DS
    # as it found it.
copy_vectors:
    pushw %ds
    xorw %si, %si
    movw %si, %ds
    movw $0x8C, %si
    movw $4, %cx
    cld
    rep movsw
    popw %ds
    ret

old21:
    .word 0, 0
before:
    .word 0, 0, 0, 0
at_exit:
    .word 0, 0, 0, 0
exited:
    .byte 0
resident_end:

    # P: the resident copy's notes through INT 66h, the vectors now.
print:
    movw $now, %di
    pushw %cs
    popw %es
    call copy_vectors
    xorw %ax, %ax
    movw %ax, %es
    lesw %es:0x198, %si     # ES:SI: the resident notes
    movw $line, %di
    movw $text_before, %bx
    call put_text
    pushw %si
    call put_pair
    popw %si
    cmpb $0, %es:(exited - before)(%si)
    jne 2f
    movw $text_none, %bx
    call put_text
    jmp 3f
2:  movw $text_exit, %bx
    call put_text
    addw $(at_exit - before), %si
    call put_pair
3:  movw $text_after, %bx
    call put_text
    pushw %cs
    popw %es
    movw $now, %si
    call put_pair
    movw $0x0A0D, (%di)
    addw $2, %di

    movb $0x3C, %ah         # create VECTORS.TXT
    xorw %cx, %cx
    movw $name, %dx
    int $0x21
    jc done
    movw %ax, %bx
    movw %di, %cx           # write the line
    subw $line, %cx
    movb $0x40, %ah
    movw $line, %dx
    int $0x21
    movb $0x3E, %ah         # close
    int $0x21
done:
    movw $0x4C00, %ax
    int $0x21

    # The zero-ended text at DS:BX to DS:DI.
put_text:
    movb (%bx), %al
    testb %al, %al
    jz 4f
    movb %al, (%di)
    incw %bx
    incw %di
    jmp put_text
4:  ret

    # Two far pointers from ES:SI (offset, then segment) as " SSSS:OOOO"
    # each to DS:DI; SI moves past them.
put_pair:
    call put_pointer
put_pointer:
    movb $' ', (%di)
    incw %di
    movw %es:2(%si), %ax
    call put_word
    movb $':', (%di)
    incw %di
    movw %es:(%si), %ax
    call put_word
    addw $4, %si
    ret

    # AX as four hexadecimal digits to DS:DI.
put_word:
    movw $4, %cx
5:  rolw $4, %ax
    movb %al, %dl
    andb $0x0F, %dl
    addb $'0', %dl
    cmpb $'9', %dl
    jbe 6f
    addb $('A' - '9' - 1), %dl
6:  movb %dl, (%di)
    incw %di
    loop 5b
    ret

name:
    .asciz "VECTORS.TXT"
text_before:
    .asciz "before"
text_exit:
    .asciz " exit"
text_none:
    .asciz " exit none"
text_after:
    .asciz " after"
now:
    .word 0, 0, 0, 0
line:
    .section .note.GNU-stack, "", @progbits

# The program's entry point. DOS has loaded the image, set CS:IP to here and
# SS:SP to the top of the data segment, both from the MZ header; DS and ES
# still hold the PSP. The code that follows is the compiler's 16-bit code
# with 32-bit operands (.code16gcc), which addresses all data through DS, ES
# and SS as one segment and through ESP as the stack pointer.
    .code16
    .section .text.start, "ax"
    .globl _start
_start:
    # Everything up to StartIs386 must run on an 8086 (the build checks it):
    # it tells an 8086/8088 or a 286 from a 386 by the FLAGS bits 12-15,
    # which an 8086 always keeps set and a 286 in real mode always clear,
    # while a 386 lets them be set.
    pushf
    popw %bx                # BX: the flags as DOS left them
    movw %bx, %ax
    andw $0x0FFF, %ax       # try to clear bits 12-15
    pushw %ax
    popf
    pushf
    popw %ax
    andw $0xF000, %ax
    cmpw $0xF000, %ax
    je .Lbefore386          # they stayed set: an 8086 or 8088
    movw %bx, %ax
    orw $0xF000, %ax        # try to set bits 12-15
    pushw %ax
    popf
    pushf
    popw %ax
    pushw %bx
    popf                    # the flags back as they were
    testw $0xF000, %ax
    jnz StartIs386          # they could be set: a 386 or better
.Lbefore386:
    movw %ss, %ax
    movw %ax, %ds           # the text lies in the data segment
    movw $.Lneeds386, %dx
    movb $0x09, %ah
    int $0x21
    movw $0x4C00, %ax
    int $0x21

    .globl StartIs386
StartIs386:
    movw %ds, %dx           # DX: the PSP's segment, for DosMain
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

    # Ctrl+Break and Ctrl+C must not end the reader behind its back, and a
    # disk error must come back to the program as a failed call rather than
    # as DOS's "Abort, Retry, Fail?" prompt: keep the old INT 23h and INT 24h
    # vectors and point both at the handlers below. RestoreDosVectors puts
    # them back before the program ends.
    pushw %dx               # the PSP's segment, kept for DosMain
    movw $0x3523, %ax
    int $0x21               # ES:BX: the old vector
    movw %bx, OldBreakVector
    movw %es, OldBreakVector+2
    movw $0x3524, %ax
    int $0x21
    movw %bx, OldCriticalErrorVector
    movw %es, OldCriticalErrorVector+2
    pushw %ds
    pushw %cs
    popw %ds                # DS:DX: the new vector, in the code segment
    movw $BreakHandler, %dx
    movw $0x2523, %ax
    int $0x21
    movw $CriticalErrorHandler, %dx
    movw $0x2524, %ax
    int $0x21
    popw %ds
    movw %ds, %ax
    movw %ax, %es
    cld
    popw %dx

    movzwl %dx, %eax        # DosMain's argument, in EAX (-mregparm=3)
    calll DosMain           # a .code16gcc function returns with a 32-bit retl

    # DosMain does not return; should it ever, end with exit code 0.
    calll RestoreDosVectors
    movw $0x4C00, %ax
    int $0x21

    .text
    # Ctrl+Break or Ctrl+C: ignored.
BreakHandler:
    iret

    # A critical error (a write-protected or missing disk): "fail", so the
    # DOS call returns with the carry set and the program handles it as any
    # failed call.
CriticalErrorHandler:
    movb $3, %al
    iret

    # Puts back the INT 23h and INT 24h vectors the program found at its
    # start. Called from the compiler's code (a 32-bit call, a 32-bit
    # return); keeps every register.
    .globl RestoreDosVectors
RestoreDosVectors:
    pushal
    pushw %ds
    ldsw OldBreakVector, %dx
    movw $0x2523, %ax
    int $0x21
    popw %ds
    pushw %ds
    ldsw OldCriticalErrorVector, %dx
    movw $0x2524, %ax
    int $0x21
    popw %ds
    cld
    popal
    retl

    .bss
    .p2align 1
OldBreakVector:             # offset, then segment
    .skip 4
OldCriticalErrorVector:
    .skip 4

    .section .rodata
.Lneeds386:
    .ascii "ZANDREX needs a 386 or better.\r\n$"

    .section .note.GNU-stack, "", @progbits

; Dot-matrix printers, 9 and 24 pins, narrow and wide carriages. The print
; head lays down columns of dots a byte at a time, so user sizes are cut to
; whole multiples of 8 dots; there are no pens and no velocity. nbit is the
; number of bytes per dot column; nilace the number of interlaced passes.
        bits 16
        org 0
%include "drvdata.inc"

istruc drvdata
        at drvdata.flags,   dw DF_SIZE8
        ENTRY_ADDRESSES
        at drvdata.install, dw install_table
        at drvdata.sizetab, dw sizes_narrow
        at drvdata.model,   db "Dot Matrix Printer", 0
        at drvdata.device,  db OUT_LPT1
        at drvdata.xdpi,    dd 120.0
        at drvdata.ydpi,    dd 72.0
        at drvdata.xwid,    dd 8.0
        at drvdata.ywid,    dd 10.5
        at drvdata.xmax,    dw 959
        at drvdata.ymax,    dw 791
        at drvdata.npens,   dw 1
        at drvdata.minvel,  dw 0
        at drvdata.maxvel,  dw 0
        at drvdata.penvel,  dw 0
        at drvdata.baud,    dw BAUD_9600
        at drvdata.nbit,    dw 1
        at drvdata.nilace,  dw 0
        at drvdata.id,      db "DR"
iend

        ENTRY_POINTS

sizes_narrow:
        SIZE s_letter, 8.0, 10.5
        SIZE s_half, 8.0, 5.0
        SIZE s_a4, 7.8, 11.0
        SIZES_END
sizes_wide:
        SIZE s_letter, 8.0, 10.5
        SIZE s_half, 8.0, 5.0
        SIZE s_fanfold, 13.0, 10.5
        SIZES_END
s_letter:  db "Letter", 0
s_half:    db "Half page", 0
s_a4:      db "A4", 0
s_fanfold: db "Wide fanfold", 0

; ---- installation part ----
install_table:
        dw 0
        dw pin9n, 0
        dw pin9w, 0
        dw pin24n, 0
        dw pin24w, 0
        dw pin9d, 0
        dw pin24h, 0

;        name                         xdpi   ydpi   xwid  ywid  xmax  ymax  pens min max vel
m_pin9n:  MODEL "9-Pin Dot Matrix Narrow",   120.0, 72.0,  8.0,  10.5, 959,  791,  1, 0, 0, 0
m_pin9w:  MODEL "9-Pin Dot Matrix Wide",     120.0, 72.0,  13.0, 10.5, 1631, 791,  1, 0, 0, 0
m_pin24n: MODEL "24-Pin Dot Matrix Narrow",  180.0, 180.0, 8.0,  10.5, 1439, 1979, 1, 0, 0, 0
m_pin24w: MODEL "24-Pin Dot Matrix Wide",    180.0, 180.0, 13.0, 10.5, 2447, 1979, 1, 0, 0, 0
m_pin9d:  MODEL "9-Pin Dot Matrix Dbl Density", 240.0, 216.0, 8.0, 10.5, 1919, 2375, 1, 0, 0, 0
m_pin24h: MODEL "24-Pin Dot Matrix High Dens", 360.0, 360.0, 8.0, 10.5, 2879, 3959, 1, 0, 0, 0

pin9n:  mov si, m_pin9n
        mov bx, sizes_narrow
        mov dx, 1
        jmp setup
pin9w:  mov si, m_pin9w
        mov bx, sizes_wide
        mov dx, 1
        jmp setup
pin24n: mov si, m_pin24n
        mov bx, sizes_narrow
        mov dx, 3
        jmp setup
pin24w: mov si, m_pin24w
        mov bx, sizes_wide
        mov dx, 3
        jmp setup
pin9d:  mov si, m_pin9d
        mov bx, sizes_narrow
        mov dx, 1
        jmp setup

; Copies the model at SI, sets the size table BX and the column bytes DX.
setup:  call apply_model
        mov [drvdata.sizetab], bx
        mov [drvdata.nbit], dx
        xor ax, ax
        retf

; At 360 dpi the head prints in interlaced passes; the user says how many.
pin24h: mov si, m_pin24h
        call apply_model
        mov word [drvdata.sizetab], sizes_narrow
        mov word [drvdata.nbit], 3
.ask:   mov dx, q_passes
        mov ah, 09h
        int 21h
        mov dx, answer
        mov ah, 0Ah
        int 21h
        mov dl, 10              ; the input leaves the cursor at column 0
        mov ah, 02h
        int 21h
        mov si, answer + 2
        mov cl, [answer + 1]
        xor ch, ch
        jcxz .bad
        xor ax, ax
.digit: mov bl, [si]
        sub bl, '0'
        cmp bl, 9
        ja .bad
        mov dx, 10
        mul dx
        add al, bl
        adc ah, 0
        cmp ax, 10
        ja .bad
        inc si
        loop .digit
        mov [drvdata.nilace], ax
        xor ax, ax
        retf
.bad:   mov dl, 7
        mov ah, 02h
        int 21h
        jmp .ask

q_passes: db "Interlace passes (0 to 10): $"
answer:   db 3, 0
          times 3 db 0

        APPLY_MODEL

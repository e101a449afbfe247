; Dot-matrix printers, 9 and 24 pins, narrow and wide carriages. The print
; head lays down columns of dots a byte at a time, so user sizes are cut to
; whole multiples of 8 dots; there are no pens and no velocity. nbit is the
; number of bytes per dot column; nilace the number of interlaced passes.
; The page goes out as ESC/P bit images, one pass of the head at a time:
; 8 pins a pass on the 9-pin models (line spacing in 1/216 inch), 24 on the
; 24-pin ones (1/180 inch, 1/360 at 360 dpi); a model finer down the page
; than its pins lays its passes between each other, as many as its
; resolution needs (the passes the 360 dpi installation asks for stay in
; nilace for the user to see; the page does not depend on them).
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

        %include "raster.inc"


; The head as the block describes it: pins a pass, their pitch, the passes
; laid between each other, the bit-image mode and the spacing units.
mod_setup:
        mov ax, [cs:drvdata.nbit]
        cmp ax, 1
        je .nine
        cmp ax, 3
        jne .bad
        mov word [pins], 24
        mov bx, 180
        mov byte [mode], 39
        cmp word [xdpi_i], 360
        jne .sp24
        mov byte [mode], 40
.sp24:  mov byte [sp_cmd], '3'
        mov word [sp_units], 180
        cmp word [ydpi_i], 360
        jne .head
        mov byte [sp_cmd], '+'
        mov word [sp_units], 360
        jmp .head
.nine:  mov word [pins], 8
        mov bx, 72
        mov byte [mode], 1
        cmp word [xdpi_i], 240
        jne .sp9
        mov byte [mode], 3
.sp9:   mov byte [sp_cmd], '3'
        mov word [sp_units], 216
.head:  ; passes = ydpi / pin pitch; spacing of a pass and of the head's step
        mov ax, [ydpi_i]
        xor dx, dx
        div bx
        or dx, dx
        jnz .bad
        or ax, ax
        jz .bad
        mov [passes], ax
        mov ax, [sp_units]
        xor dx, dx
        div bx
        mul word [pins]
        mov [full_sp], ax       ; one band unit: pins times the pitch
        mov ax, [sp_units]
        xor dx, dx
        div word [ydpi_i]
        mov [micro_sp], ax      ; one dot row
        mul word [passes]
        sub ax, [micro_sp]
        mov bx, [full_sp]
        sub bx, ax
        mov [last_sp], bx       ; after the last pass, the rest of the unit
        mov ax, [pins]
        mul word [passes]
        mov [band_unit], ax
        mov ax, [pins]          ; 8 columns of pins/8 bytes a row byte
        mov [scratch_per_byte], ax
        xor ax, ax
        ret
.bad:   mov ax, -1
        ret

mod_begin:
        mov si, esc_reset
        call out_esc
        mov word [cur_sp], 0FFFFh
        mov word [pending_lf], 0
        ret

mod_end:
        mov al, 0Ch
        jmp out_byte

; The band's units of passes: a blank one only counts a line feed, sent
; when something is printed below it; the page's last ones never are.
mod_band:
        mov ax, cx
        add ax, [band_unit]
        dec ax
        xor dx, dx
        div word [band_unit]
        mov [units], ax
        mov word [unit_top], 0
.unit:  cmp word [units], 0
        je .done
        call unit_blank
        jnz .print
        inc word [pending_lf]
        jmp .next
.print: mov cx, [pending_lf]
        jcxz .passes
        mov ax, [full_sp]
        call set_spacing
.feed:  mov al, 0Ah
        call out_byte
        loop .feed
        mov word [pending_lf], 0
.passes:
        mov word [pass], 0
.pass:  call build_pass
        or ax, ax
        jz .step
        push ax
        mov al, 1Bh
        call out_byte
        mov al, '*'
        call out_byte
        mov al, [mode]
        call out_byte
        pop ax
        push ax
        call out_byte
        mov al, ah
        call out_byte
        pop ax
        mov cx, [pins]
        shr cx, 3               ; bytes a column
        mul cx
        mov cx, ax
        call send_columns
        mov al, 0Dh
        call out_byte
.step:  mov ax, [pass]
        inc ax
        cmp ax, [passes]
        jae .unitfeed
        mov [pass], ax
        mov ax, [micro_sp]
        call set_spacing
        mov al, 0Ah
        call out_byte
        jmp .pass
.unitfeed:
        mov ax, [last_sp]
        call set_spacing
        mov al, 0Ah
        call out_byte
.next:  mov ax, [band_unit]
        add [unit_top], ax
        dec word [units]
        jmp .unit
.done:  ret

; The CX column bytes at SCRATCH written from where they are, after what
; the output holds: no copy into it.
send_columns:
        push cx
        call flush
        pop cx
        cmp byte [failed], 0
        jne .done
        mov dx, SCRATCH
        mov bx, [handle]
        call write_out
        jnc .done
        mov byte [failed], 1
.done:  ret

; ZF set when the unit at unit_top holds no dot: 16 bytes looked at in
; one go, the rest one at a time.
unit_blank:
        mov ax, [unit_top]
        mul word [row_bytes]
        add ax, [band_off]
        mov di, ax
        mov ax, [band_unit]
        mul word [row_bytes]
        mov dx, ax
        mov cl, 4
        shr ax, cl
        mov cx, ax
        jcxz .rest
.look:  SIXTEEN_ORED
        jnz .done
        add di, 16
        loop .look
.rest:  mov cx, dx
        and cx, 15
        xor al, al
        repe scasb
.done:  ret

; The line spacing AX units, sent only when it changes.
set_spacing:
        cmp ax, [cur_sp]
        je .same
        mov [cur_sp], ax
        push ax
        mov al, 1Bh
        call out_byte
        mov al, [sp_cmd]
        call out_byte
        pop ax
        call out_byte
.same:  ret

        %include "dotmat_columns.inc"

esc_reset: db "@", 0

        absolute raster_state_end
pins: resw 1
passes: resw 1
sp_units: resw 1
full_sp: resw 1
micro_sp: resw 1
last_sp: resw 1
cur_sp: resw 1
pending_lf: resw 1
units: resw 1
unit_top: resw 1
pass: resw 1
col_bytes: resw 1
pin_step: resw 1
group_at: resw 1
group_out: resw 1
inked_end: resw 1
scan_at: resw 1
scan_left: resw 1
mode: resb 1
sp_cmd: resb 1
state_end:
        section .text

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

        CHOICE pin9n,  m_pin9n,  setup, sizes_narrow, 1
        CHOICE pin9w,  m_pin9w,  setup, sizes_wide, 1
        CHOICE pin24n, m_pin24n, setup, sizes_narrow, 3
        CHOICE pin24w, m_pin24w, setup, sizes_wide, 3
        CHOICE pin9d,  m_pin9d,  setup, sizes_narrow, 1

; Copies the model at SI, sets the size table BX and the column bytes DX.
setup:  call apply_model
        mov [drvdata.sizetab], bx
        mov [drvdata.nbit], dx
        xor ax, ax
        retf

; At 360 dpi the head prints in interlaced passes; the user says how many,
; or takes the two the page is printed in with Enter.
PASSES_DEFAULT equ 2
pin24h: mov si, m_pin24h
        call apply_model
        mov word [drvdata.sizetab], sizes_narrow
        mov word [drvdata.nbit], 3
        call line_start
.ask:   mov dx, q_passes
        mov ah, 09h
        int 21h
        mov dl, '0' + PASSES_DEFAULT    ; shown where the answer goes
        mov ah, 02h
        int 21h
        mov dl, 8
        mov ah, 02h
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
        mov ax, PASSES_DEFAULT
        jcxz .keep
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
.keep:  mov [drvdata.nilace], ax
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
        LINE_START

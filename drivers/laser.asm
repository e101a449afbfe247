; Laser and LED page printers. The page is composed in the printer's memory,
; so at 300 dpi a printer with little of it can only take half a page; the
; installation asks. The 75 and 150 dpi models are sent the page as PCL
; raster rows; the 300 dpi ones are sent the strokes themselves in HP-GL/2,
; the printer drawing them: one module holds both ways for authors of
; either kind.
        bits 16
        org 0
%include "drvdata.inc"
%define VECTOR_PATH

istruc drvdata
        at drvdata.flags,   dw DF_SIZE8
        ENTRY_ADDRESSES
        at drvdata.install, dw install_table
        at drvdata.sizetab, dw sizes_letter
        at drvdata.model,   db "Laser Printer", 0
        at drvdata.device,  db OUT_LPT1
        at drvdata.xdpi,    dd 150.0
        at drvdata.ydpi,    dd 150.0
        at drvdata.xwid,    dd 8.0
        at drvdata.ywid,    dd 10.5
        at drvdata.xmax,    dw 1274
        at drvdata.ymax,    dw 1649
        at drvdata.npens,   dw 1
        at drvdata.minvel,  dw 0
        at drvdata.maxvel,  dw 0
        at drvdata.penvel,  dw 0
        at drvdata.baud,    dw BAUD_9600
        at drvdata.nbit,    dw 8
        at drvdata.nilace,  dw 0
        at drvdata.id,      db "DR"
iend

        %include "raster.inc"
        %include "pcl.inc"

HPGL_UNITS equ 1016             ; HP-GL/2 plotter units an inch

mod_setup:
        mov word [band_unit], 1
        mov word [scratch_per_byte], 0
        cmp word [xdpi_i], 300
        jb .raster
        mov byte [vector_path], 1
.raster:
        ; the trays: A4 and legal paper are told; letter is what a printer
        ; takes when told nothing
        mov word [paper], 0
        cmp word [cs:drvdata.xmax], 2479
        jne .legal
        mov word [paper], 26
.legal: cmp word [cs:drvdata.ymax], 4199
        jne .done
        mov word [paper], 3
.done:  xor ax, ax
        ret

; ESC E, the paper (which sets the margins back), then the plot's place.
page_reset:
        mov si, pcl_E
        call out_esc
        mov ax, [paper]
        or ax, ax
        jz .none
        mov si, pcl_lA
        mov bl, 'A'
        call pcl_cmd
.none:  jmp pcl_place

mod_begin:
        call page_reset
        call pcl_raster_start
        jmp pcl_raster_go

; Each row as it is, to its last printing byte (a blank row empty).
mod_band:
        mov dx, send_row
        jmp each_row

send_row:
        push si
        push cx
        mov si, pcl_bW
        mov ax, cx
        mov bl, 'W'
        call pcl_cmd
        pop cx
        pop si
        jmp out_bytes

mod_end:
        mov si, pcl_rB
        call out_esc
        jmp pcl_page_out

; ---- the 300 dpi page in HP-GL/2 ----

; HP-GL/2 draws in its picture frame, origin at the frame's lower left: the
; frame is the plot, anchored at the cursor that pcl_place set.
vec_begin:
        call page_reset
        mov ax, [cols]
        mov bx, [xdpi_i]
        mov cl, 'X'
        call frame_side
        mov ax, [rows]
        mov bx, [ydpi_i]
        mov cl, 'Y'
        call frame_side
        mov si, pcl_cX
        xor ax, ax
        mov bl, 'T'
        call pcl_cmd
        mov si, hpgl_enter
        call out_esc
        mov si, hpgl_start
        call out_text
        mov word [pen_at_x], 0FFFFh
        ret

; AX dots in plotter units, to the nearest; DX and CX lost.
%macro TO_UNITS 0
        mov dx, HPGL_UNITS
        mul dx
        mov cx, [xdpi_i]
        shr cx, 1
        add ax, cx
        adc dx, 0
        div word [xdpi_i]
%endmacro

; The stroke AX, BX - CX, DX in dots, in plotter units; the pen lifted only
; when the stroke does not go on from the last. The stroke's far end waits
; in SI and BP and the commands go straight into the output buffer: each
; store costs the emulated machine many times what a register does.
vec_line:
        push bp
        push di
        mov si, cx
        mov bp, dx
        TO_UNITS
        xchg ax, bx
        TO_UNITS                ; BX, AX = the near end
        cmp bx, [pen_at_x]
        jne .move
        cmp ax, [pen_at_y]
        je .draw
.move:  mov [pen_at_x], bx
        mov [pen_at_y], ax
        mov cx, "PU"
        call put_pair
.draw:  mov ax, si
        TO_UNITS
        mov bx, ax
        mov ax, bp
        TO_UNITS
        mov [pen_at_x], bx
        mov [pen_at_y], ax
        mov cx, "PD"
        call put_pair
        pop di
        pop bp
        xor ax, ax
        ret

; ESC *c#, then the letter CL: AX dots at BX an inch, in decipoints, to
; the nearest.
frame_side:
        mov dx, 720
        mul dx
        mov si, bx
        shr si, 1
        add ax, si
        adc dx, 0
        div bx
        mov bl, cl
        mov si, pcl_cX
        jmp pcl_cmd

; CL and CH, then "x,y;" of the pen's place, at the output's end: one
; store a byte. AX, BX, CX, DX and DI lost.
PAIR_BYTES equ 14               ; "PD65535,65535;"
put_pair:
        mov di, [out_len]
        cmp di, OUT_BYTES - PAIR_BYTES
        jbe .room
        call flush
        xor di, di
.room:  mov ax, cx
        stosw
        mov ax, [pen_at_x]
        call put_dec
        mov al, ','
        stosb
        mov ax, [pen_at_y]
        call put_dec
        mov al, ';'
        stosb
        mov [out_len], di
        ret

; AX in decimal, no sign, at ES:DI, DI past it; its digits counted first
; and written from the last. AX, BX, CX and DX lost.
put_dec:
        mov cx, 1
        cmp ax, 10
        jb .count
        inc cx
        cmp ax, 100
        jb .count
        inc cx
        cmp ax, 1000
        jb .count
        inc cx
        cmp ax, 10000
        jb .count
        inc cx
.count: add di, cx
        mov bx, di
        mov cx, 10
.digit: xor dx, dx
        div cx
        add dl, '0'
        dec di
        mov [es:di], dl
        or ax, ax
        jnz .digit
        mov di, bx
        ret


vec_end:
        mov si, hpgl_end
        call out_text
        mov si, hpgl_leave
        call out_esc
        jmp pcl_page_out

pcl_rB:     db "*rB", 0
pcl_cX:     db "*c", 0
hpgl_enter: db "%0B", 0
hpgl_start: db "IN;SP1;PW0.3;", 0
hpgl_pu:    db "PU", 0
hpgl_pd:    db "PD", 0
hpgl_end:   db "PU;SP0;", 0
hpgl_leave: db "%0A", 0

        absolute pcl_state_end
paper: resw 1
pen_at_x: resw 1
pen_at_y: resw 1
state_end:
        section .text

sizes_letter:
        SIZE s_letter, 8.0, 10.5
        SIZE s_half, 8.0, 5.0
        SIZES_END
sizes_legal:
        SIZE s_letter, 8.0, 10.5
        SIZE s_legal, 8.0, 13.5
        SIZE s_half, 8.0, 5.0
        SIZES_END
sizes_half:
        SIZE s_half, 8.0, 5.0
        SIZES_END
sizes_a4:
        SIZE s_a4, 7.8, 11.2
        SIZE s_a5, 7.8, 5.5
        SIZES_END
s_letter: db "Letter", 0
s_legal:  db "Legal", 0
s_half:   db "Half letter", 0
s_a4:     db "A4", 0
s_a5:     db "A5", 0

; ---- installation part ----
install_table:
        dw 0
        dw laser75, 0
        dw laser150, 0
        dw laser300, 0
        dw legal, 0
        dw led300, 0
        dw a4tray, 0

;        name                       xdpi   ydpi   xwid ywid  xmax  ymax  pens min max vel
m_l75:    MODEL "Laser Printer 75 dpi",    75.0,  75.0,  8.0, 10.5, 636,  824,  1, 0, 0, 0
m_l150:   MODEL "Laser Printer 150 dpi",   150.0, 150.0, 8.0, 10.5, 1274, 1649, 1, 0, 0, 0
m_l300:   MODEL "Laser Printer 300 dpi",   300.0, 300.0, 8.0, 10.5, 2549, 3299, 1, 0, 0, 0
m_legal:  MODEL "Page Printer Legal Tray", 300.0, 300.0, 8.0, 13.5, 2549, 4199, 1, 0, 0, 0
m_led:    MODEL "LED Page Printer 300 dpi", 300.0, 300.0, 8.0, 10.5, 2549, 3299, 1, 0, 0, 0
m_a4:     MODEL "Laser Printer A4 Tray",   300.0, 300.0, 7.8, 11.2, 2479, 3506, 1, 0, 0, 0

          CHOICE laser75,  m_l75,   setup, sizes_letter
          CHOICE laser150, m_l150,  setup, sizes_letter
          CHOICE legal,    m_legal, setup, sizes_legal
          CHOICE led300,   m_led,   setup, sizes_letter
a4tray:   mov si, m_a4
          mov bx, sizes_a4
setup:    call apply_model
          mov [drvdata.sizetab], bx
          xor ax, ax
          retf

laser300: mov si, m_l300
          call apply_model
          mov word [drvdata.sizetab], sizes_letter
          mov dx, q_memory
          mov ax, '2' << 8 | '2'          ; 1 MB or more unless told
          call ask_digit
          cmp ax, 1
          jne .done
          mov dword [drvdata.ywid], __?float32?__(5.0)
          mov word [drvdata.ymax], 1649
          mov word [drvdata.sizetab], sizes_half
.done:    xor ax, ax
          retf

q_memory: db "Printer memory - 1 = 512 KB, 2 = 1 MB or more: $"

          APPLY_MODEL
          LINE_START
          ASK_DIGIT

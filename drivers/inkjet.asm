; Inkjet printers. The desktop models have no size table: the plot size is
; the current one or typed by the user; the wide-format model offers the
; architectural sheets its roll is cut to. The colour models, wide-format
; included, take one "pen" per ink but have no velocity; their installation
; asks whether to print in colour at all. The page goes out as PCL raster
; rows packed in mode 2, blank rows skipped; a colour model set up for its
; inks draws in black all the same, one plane. The wide-format model prints
; on a 36 inch roll: the plot's Y runs across it, its X down the roll.
        bits 16
        org 0
%include "drvdata.inc"

istruc drvdata
        at drvdata.flags,   dw DF_SIZE8
        ENTRY_ADDRESSES
        at drvdata.install, dw install_table
        at drvdata.sizetab, dw 0
        at drvdata.model,   db "Inkjet Printer", 0
        at drvdata.device,  db OUT_LPT1
        at drvdata.xdpi,    dd 150.0
        at drvdata.ydpi,    dd 150.0
        at drvdata.xwid,    dd 8.0
        at drvdata.ywid,    dd 10.5
        at drvdata.xmax,    dw 1199
        at drvdata.ymax,    dw 1649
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
        %include "pcl.inc"

ROLL_INCHES equ 36

mod_setup:
        mov word [band_unit], 1
        mov word [scratch_per_byte], 2  ; a packed row is never twice as long
        mov ax, [ydpi_i]
        mov dx, ROLL_INCHES
        mul dx
        mov bx, [cs:drvdata.ymax]
        inc bx
        cmp bx, ax
        jb .sheet
        mov byte [swap_axes], 1
.sheet: xor ax, ax
        ret

mod_begin:
        mov word [blank_rows], 0
        mov si, pcl_E
        call out_esc
        call pcl_place
        test word [cs:drvdata.flags], DF_PENS
        jz .mono
        mov si, pcl_rU
        mov ax, 1
        mov bl, 'U'
        call pcl_cmd
.mono:  call pcl_raster_start
        mov si, pcl_bM
        mov ax, 2
        mov bl, 'M'
        call pcl_cmd
        jmp pcl_raster_go

; Blank rows are counted and skipped when a printing one follows; the
; others go packed.
mod_band:
        mov dx, send_row
        jmp each_row

send_row:
        jcxz .blank
        mov ax, [blank_rows]
        or ax, ax
        jz .pack
        push si
        push cx
        mov si, pcl_bW
        mov bl, 'Y'
        call pcl_cmd
        pop cx
        pop si
        mov word [blank_rows], 0
.pack:  call pack_row
        mov si, pcl_bW
        mov ax, cx
        mov bl, 'W'
        call pcl_cmd
        mov si, SCRATCH
        jmp out_bytes
.blank: inc word [blank_rows]
        ret

mod_end:
        mov si, pcl_rC
        call out_esc
        jmp pcl_page_out

; The CX bytes at ES:SI packed (mode 2) into SCRATCH; CX = the packed bytes.
; Runs of three or more are repeated, the rest go as literals, 128 at most
; a count.
pack_row:
        mov di, SCRATCH
        mov dx, si
        add dx, cx              ; the end
.next:  cmp si, dx
        jae .done
        call run_length
        cmp ax, 3
        jb .literal
        mov cx, ax
        mov al, 1
        sub al, cl              ; 1 - n: n copies
        stosb
        mov al, [es:si]
        stosb
        add si, cx
        jmp .next
.literal:
        ; up to where a run of three starts, 128 at most
        mov bx, si
.grow:  cmp bx, dx
        jae .emit
        mov ax, bx
        sub ax, si
        cmp ax, 128
        jae .emit
        push si
        mov si, bx
        call run_length
        pop si
        cmp ax, 3
        jae .emit
        inc bx
        jmp .grow
.emit:  mov cx, bx
        sub cx, si
        mov al, cl
        dec al
        stosb
.copy:  mov al, [es:si]
        inc si
        stosb
        loop .copy
        jmp .next
.done:  mov cx, di
        sub cx, SCRATCH
        ret

; AX = the bytes from ES:SI equal to it, before DX, 128 at most.
run_length:
        push cx
        push di
        mov cx, dx
        sub cx, si
        cmp cx, 128
        jbe .count
        mov cx, 128
.count: mov di, si
        mov al, [es:si]
        repe scasb
        jne .differs
        mov ax, di              ; ran to the end of the count
        jmp .end
.differs:
        lea ax, [di - 1]
.end:   sub ax, si
        pop di
        pop cx
        ret

pcl_rU:     db "*r", 0
pcl_bM:     db "*b", 0
pcl_rC:     db "*rC", 0

        absolute pcl_state_end
blank_rows: resw 1
state_end:
        section .text

; The wide-format model's sheets; saved with the configured module, so
; before the installation part.
sizes_wide:
        SIZE s_archc, 24.0, 18.0
        SIZE s_archd, 36.0, 24.0
        SIZE s_arche, 48.0, 36.0
        SIZES_END
s_archc: db "Arch C", 0
s_archd: db "Arch D", 0
s_arche: db "Arch E", 0

; ---- installation part ----
install_table:
        dw 0
        dw ink150, 0
        dw ink300, 0
        dw colour4, 0
        dw colour6, 0
        dw portable, 0
        dw wide36, 0

;        name                       xdpi   ydpi   xwid  ywid  xmax   ymax   pens min max vel
m_ink150: MODEL "Inkjet Printer 150 dpi",  150.0, 150.0, 8.0,  10.5, 1199,  1649,  1, 0, 0, 0
m_ink300: MODEL "Inkjet Printer 300 dpi",  300.0, 300.0, 8.0,  10.5, 2399,  3299,  1, 0, 0, 0
m_col4:   MODEL "Colour Inkjet 4 Inks",    180.0, 180.0, 8.0,  10.5, 1439,  1979,  4, 0, 0, 0
m_col6:   MODEL "Colour Inkjet 6 Inks",    180.0, 180.0, 8.0,  10.5, 1439,  1979,  6, 0, 0, 0
m_port:   MODEL "Portable Inkjet 180 dpi", 180.0, 180.0, 8.0,  10.5, 1439,  1979,  1, 0, 0, 0
m_wide:   MODEL "Wide-Format Inkjet 36 in", 300.0, 300.0, 46.0, 34.0, 14399, 10799, 4, 0, 0, 0


          CHOICE ink150, m_ink150, mono
          CHOICE ink300, m_ink300, mono
portable: mov si, m_port
mono:     call apply_model
          xor ax, ax
          retf

wide36:   mov si, m_wide
          call apply_model
          mov word [drvdata.sizetab], sizes_wide
          jmp ask_mode
          CHOICE colour4, m_col4, colour
colour6:  mov si, m_col6
colour:   call apply_model

; The answer is read through the BIOS keyboard and echoed through the BIOS
; teletype, on a line of its own, colour shown where the answer goes and
; taken by Enter; black only drops the inks and the pen count with them.
ask_mode: or word [drvdata.flags], DF_PENS
          mov ah, 03h           ; a new line unless at the left of one
          xor bh, bh
          int 10h
          test dl, dl
          jz .ask
          mov si, t_crlf
          call show
.ask:     mov si, q_mode
          call show
.key:     mov ah, 00h
          int 16h
          cmp al, 13
          jne .test
          mov al, '1'
.test:    cmp al, '1'
          je .echo
          cmp al, '2'
          je .echo
          mov ax, 0E07h         ; the bell, then the question again
          xor bx, bx
          int 10h
          jmp .key
.echo:    push ax
          mov ah, 0Eh
          xor bx, bx
          int 10h
          mov si, t_crlf
          call show
          pop ax
          cmp al, '2'
          jne .done
          and word [drvdata.flags], ~DF_PENS
          mov word [drvdata.npens], 1
.done:    xor ax, ax
          retf

; show: the NUL-terminated text at DS:SI through the BIOS teletype.
show:     lodsb
          or al, al
          jz .end
          mov ah, 0Eh
          xor bx, bx
          int 10h
          jmp show
.end:     ret

q_mode:   db "Print mode - 1 = colour, 2 = black only: 1", 8, 0
t_crlf:   db 13, 10, 0

          APPLY_MODEL

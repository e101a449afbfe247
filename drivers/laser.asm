; Laser and LED page printers. The page is composed in the printer's memory,
; so at 300 dpi a printer with little of it can only take half a page; the
; installation asks.
        bits 16
        org 0
%include "drvdata.inc"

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

        ENTRY_POINTS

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

laser75:  mov si, m_l75
          mov bx, sizes_letter
          jmp setup
laser150: mov si, m_l150
          mov bx, sizes_letter
          jmp setup
legal:    mov si, m_legal
          mov bx, sizes_legal
          jmp setup
led300:   mov si, m_led
          mov bx, sizes_letter
          jmp setup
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
          mov al, '2'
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
          ASK_DIGIT

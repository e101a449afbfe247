; Plotters and cutters on a serial line. The cutters carry a knife instead
; of pens and cut from a roll, so they have no size table; their knife
; speed is the velocity.
        bits 16
        org 0
%include "drvdata.inc"
%include "hpgl.inc"

SF_HANDSHAKE equ 0x0001         ; ours: the line uses hardware handshake

istruc drvdata
        at drvdata.flags,   dw DF_PENS | SF_HANDSHAKE
        ENTRY_ADDRESSES
        at drvdata.install, dw install_table
        at drvdata.sizetab, dw sizes_a
        at drvdata.model,   db "Serial Plotter", 0
        at drvdata.device,  db OUT_COM1
        at drvdata.xdpi,    dd 1016.0
        at drvdata.ydpi,    dd 1016.0
        at drvdata.xwid,    dd 10.0
        at drvdata.ywid,    dd 7.5
        at drvdata.xmax,    dw 10363
        at drvdata.ymax,    dw 7924
        at drvdata.npens,   dw 1
        at drvdata.minvel,  dw 1
        at drvdata.maxvel,  dw 38
        at drvdata.penvel,  dw 38
        at drvdata.baud,    dw BAUD_9600
        at drvdata.nbit,    dw 8
        at drvdata.nilace,  dw 0
        at drvdata.id,      db "DR"
iend

        HPGL_ENTRIES

sizes_a:
        SIZE s_a, 10.0, 7.5
        SIZES_END
sizes_b:
        SIZE s_a, 10.0, 7.5
        SIZE s_b, 15.5, 10.0
        SIZES_END
s_a:    db "A size", 0
s_b:    db "B size", 0

; ---- installation part ----
install_table:
        dw 0
        dw serial1, 0
        dw serial8, 0
        dw sign24, 0
        dw vinyl15, 0

;        name                       xdpi    ydpi    xwid  ywid  xmax   ymax   pens min max vel
m_ser1:   MODEL "Serial Pen Plotter 1-Pen", 1016.0, 1016.0, 10.0, 7.5,  10363, 7924,  1, 1, 38, 38
m_ser8:   MODEL "Serial Pen Plotter 8-Pen", 1016.0, 1016.0, 15.5, 10.0, 16001, 10363, 8, 1, 38, 38
m_sign:   MODEL "Sign Cutter 24 in",        1016.0, 1016.0, 48.0, 23.5, 50799, 24383, 1, 1, 80, 20
m_vinyl:  MODEL "Vinyl Cutter 15 in",       1016.0, 1016.0, 36.0, 14.5, 37083, 15239, 1, 1, 40, 10

          CHOICE serial1, m_ser1, plotter, sizes_a
serial8:  mov si, m_ser8
          mov bx, sizes_b
plotter:  call apply_model
          mov [drvdata.sizetab], bx
          mov word [drvdata.baud], BAUD_9600
          xor ax, ax
          retf

          CHOICE sign24, m_sign, cutter, BAUD_2400
vinyl15:  mov si, m_vinyl
          mov bx, BAUD_1200
cutter:   call apply_model
          mov [drvdata.baud], bx
          and word [drvdata.flags], ~DF_PENS
          mov word [drvdata.sizetab], 0
          xor ax, ax
          retf

          APPLY_MODEL

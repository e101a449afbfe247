; Pen plotters: flatbed, drum, desktop and roll-feed models in one module,
; told apart by sub-driver number. All take a number of pens and a pen
; velocity; steps of 1/1016 inch. The drum and roll-feed plotters have more
; steps than a signed 16-bit number holds, so their xmax and ymax only make
; sense read as unsigned.
        bits 16
        org 0
%include "drvdata.inc"
%include "hpgl.inc"

istruc drvdata
        at drvdata.flags,   dw DF_PENS
        ENTRY_ADDRESSES
        at drvdata.install, dw install_table
        at drvdata.sizetab, dw sizes_a
        at drvdata.model,   db "Pen Plotter", 0
        at drvdata.device,  db OUT_COM1
        at drvdata.xdpi,    dd 1016.0
        at drvdata.ydpi,    dd 1016.0
        at drvdata.xwid,    dd 10.0
        at drvdata.ywid,    dd 7.5
        at drvdata.xmax,    dw 10769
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

; The sizes stay with the saved module: they lie before the installation part.
; Each plotter is offered the sheets it takes.
sizes_a:
        SIZE s_a, 10.0, 7.5
        SIZE s_a4, 10.5, 7.2
        SIZES_END
sizes_b:
        SIZE s_a, 10.0, 7.5
        SIZE s_a4, 10.5, 7.2
        SIZE s_b, 15.5, 10.0
        SIZE s_a3, 15.4, 10.5
        SIZES_END
sizes_c:
        SIZE s_a, 10.0, 7.5
        SIZE s_b, 15.5, 10.0
        SIZE s_c, 20.5, 15.5
        SIZES_END
sizes_d:
        SIZE s_a, 10.0, 7.5
        SIZE s_b, 15.5, 10.0
        SIZE s_c, 20.5, 15.5
        SIZE s_d, 32.0, 20.5
        SIZES_END
sizes_e:
        SIZE s_a, 10.0, 7.5
        SIZE s_b, 15.5, 10.0
        SIZE s_c, 20.5, 15.5
        SIZE s_d, 32.0, 20.5
        SIZE s_e, 42.0, 32.0
        SIZES_END
s_a:    db "A size", 0
s_a4:   db "A4", 0
s_b:    db "B size", 0
s_a3:   db "A3", 0
s_c:    db "C size", 0
s_d:    db "D size", 0
s_e:    db "E size", 0

; ---- installation part: not saved with the configured module ----
install_table:
        dw 0
        dw flat1, 0
        dw flat2, 0
        dw flat6a, 0
        dw flat6b, 0
        dw drum_c, 0
        dw drum_d, 0
        dw drum_e, 0
        dw desk4, 0
        dw desk6, 0
        dw roll8, 0

;        name                        xdpi    ydpi    xwid  ywid  xmax   ymax   pens min max vel
m_flat1:  MODEL "Flatbed Plotter 1-Pen A",  1016.0, 1016.0, 10.0, 7.5,  10769, 7924,  1,  1, 38, 38
m_flat2:  MODEL "Flatbed Plotter 2-Pen A",  1016.0, 1016.0, 10.0, 7.5,  10769, 7924,  2,  1, 38, 38
m_flat6a: MODEL "Flatbed Plotter 6-Pen A",  1016.0, 1016.0, 10.0, 7.5,  10769, 7924,  6,  1, 38, 38
m_flat6b: MODEL "Flatbed Plotter 6-Pen B",  1016.0, 1016.0, 15.5, 10.0, 16001, 11073, 6,  1, 38, 38
m_drumc:  MODEL "Drum Plotter 8-Pen C",     1016.0, 1016.0, 20.5, 15.5, 21335, 16255, 8,  1, 60, 40
m_drumd:  MODEL "Drum Plotter 8-Pen D",     1016.0, 1016.0, 32.0, 20.5, 33019, 21335, 8,  1, 60, 40
m_drume:  MODEL "Drum Plotter 8-Pen E",     1016.0, 1016.0, 42.0, 32.0, 43179, 33019, 8,  1, 60, 40
m_desk4:  MODEL "Desktop Plotter 4-Pen",    1016.0, 1016.0, 10.0, 7.5,  10769, 7924,  4,  1, 38, 38
m_desk6:  MODEL "Desktop Plotter 6-Pen",    1016.0, 1016.0, 10.0, 7.5,  10769, 7924,  6,  1, 38, 38
m_roll8:  MODEL "Roll-Feed Plotter 8-Pen",  1016.0, 1016.0, 34.0, 22.0, 35051, 22859, 8,  1, 60, 40

        CHOICE flat1,  m_flat1,  setup, sizes_a
        CHOICE flat2,  m_flat2,  setup, sizes_a
        CHOICE flat6a, m_flat6a, setup, sizes_a
        CHOICE flat6b, m_flat6b, setup, sizes_b
        CHOICE drum_c, m_drumc,  setup, sizes_c
        CHOICE drum_d, m_drumd,  setup, sizes_d
        CHOICE drum_e, m_drume,  setup, sizes_e
        CHOICE roll8,  m_roll8,  setup, sizes_d

; Copies the model at SI, sets the size table BX and reports success.
setup:  call apply_model
        mov [drvdata.sizetab], bx
        xor ax, ax
        retf

; The desktop plotters take fibre-tip or liquid-ink pens; ink must be drawn
; slowly, so it lowers the top velocity.
        CHOICE desk4,  m_desk4,  desktop
desk6:  mov si, m_desk6
desktop:
        call apply_model
        mov word [drvdata.sizetab], sizes_a
        mov dx, q_pens
        mov ax, '1' << 8 | '2'          ; fibre tip unless told
        call ask_digit
        cmp ax, 2
        jne .done
        mov word [drvdata.maxvel], 10
        mov word [drvdata.penvel], 10
.done:  xor ax, ax
        retf

q_pens: db "Pen type - 1 = fibre tip, 2 = liquid ink: $"

        APPLY_MODEL
        LINE_START
        ASK_DIGIT

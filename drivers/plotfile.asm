; Plot files: the drawing is written to a file named after the input file,
; for another program to take on. Nothing about the device needs asking, so
; the module has no installation part and is saved whole.
        bits 16
        org 0
%include "drvdata.inc"
%define HPGL_TEXT 1
%include "hpgl.inc"

istruc drvdata
        at drvdata.flags,   dw 0
        ENTRY_ADDRESSES
        at drvdata.install, dw 0
        at drvdata.sizetab, dw sizes
        at drvdata.model,   db "Vector Plot File", 0
        at drvdata.device,  db OUT_FILE
        at drvdata.xdpi,    dd 1000.0
        at drvdata.ydpi,    dd 1000.0
        at drvdata.xwid,    dd 10.0
        at drvdata.ywid,    dd 7.5
        at drvdata.xmax,    dw 32767
        at drvdata.ymax,    dw 32767
        at drvdata.npens,   dw 8
        at drvdata.minvel,  dw 0
        at drvdata.maxvel,  dw 0
        at drvdata.penvel,  dw 0
        at drvdata.baud,    dw BAUD_9600
        at drvdata.nbit,    dw 0
        at drvdata.nilace,  dw 0
        at drvdata.id,      db "DR"
iend

        HPGL_ENTRIES

sizes:  SIZE s_page, 10.0, 7.5
        SIZE s_square, 8.0, 8.0
        SIZE s_large, 30.0, 20.0
        SIZES_END
s_page:   db "Page", 0
s_square: db "Square", 0
s_large:  db "Large", 0

; Plot files: the drawing is written as HP-GL text to a file named after
; the input file, for another program to take on. Nothing about the device
; needs asking: each model's installation routine sets its units and sizes.
;
; The models' units:
;   inch units    1000 an inch
;   metric units  1016 an inch, the HP-GL plotter unit of 0.025 mm
;   fine units    2540 an inch, 0.01 mm; at that grain 16 bits reach only
;                 12.9 inches, so the model offers no large size
;   spooler file  1016 an inch, the plotter unit, since the file is queued
;                 for a plotter; the job ends with a form feed, so that a
;                 print queue that takes jobs from one stream sees where
;                 this one ends
        bits 16
        org 0
%include "drvdata.inc"
%define HPGL_TEXT 1
%define HPGL_FILE_PENS          ; SP n for the pens the plot asks for
PF_FORM_FEED equ 0x0002         ; ours: a form feed ends the file
%define HPGL_FORM_FEED_FLAG PF_FORM_FEED
%include "hpgl.inc"

istruc drvdata
        at drvdata.flags,   dw 0
        ENTRY_ADDRESSES
        at drvdata.install, dw install_table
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
sizes_fine:
        SIZE s_page, 10.0, 7.5
        SIZE s_square, 8.0, 8.0
        SIZES_END
s_page:   db "Page", 0
s_square: db "Square", 0
s_large:  db "Large", 0

; ---- installation part ----
install_table:
        dw 0
        dw inch, 0
        dw metric, 0
        dw fine, 0
        dw spooler, 0

;        name                       xdpi    ydpi    xwid  ywid xmax   ymax   pens min max vel
m_inch:   MODEL "Vector File Inch Units",   1000.0, 1000.0, 10.0, 7.5, 32767, 32767, 8, 0, 0, 0
m_metric: MODEL "Vector File Metric Units", 1016.0, 1016.0, 10.0, 7.5, 32767, 32767, 8, 0, 0, 0
m_fine:   MODEL "Vector File Fine Units",   2540.0, 2540.0, 10.0, 7.5, 32767, 32767, 8, 0, 0, 0
m_spool:  MODEL "Plot Spooler File",        1016.0, 1016.0, 10.0, 7.5, 32767, 32767, 8, 0, 0, 0

          CHOICE inch,   m_inch,   vector, sizes
          CHOICE metric, m_metric, vector, sizes
fine:     mov si, m_fine
          mov bx, sizes_fine
vector:   call apply_model
          mov [drvdata.sizetab], bx
          and word [drvdata.flags], ~PF_FORM_FEED
          xor ax, ax
          retf

spooler:  mov si, m_spool
          call apply_model
          mov word [drvdata.sizetab], sizes
          or word [drvdata.flags], PF_FORM_FEED
          xor ax, ax
          retf

          APPLY_MODEL

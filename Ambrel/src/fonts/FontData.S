// Placeholder font data: blank glyphs until the generated tables land.
	.section .note.GNU-stack,"",@progbits
	.section .rodata
	.balign 16
ambrelFontAPool:
	.byte 12,20,4,0
	.zero 48
ambrelFontBPool:
	.byte 9,20,4,0
	.zero 48
	.globl _ZN3com7veskora6ambrel7kcgCh10E
	.hidden _ZN3com7veskora6ambrel7kcgCh10E
	.type _ZN3com7veskora6ambrel7kcgCh10E,@object
	.size _ZN3com7veskora6ambrel7kcgCh10E,521136
_ZN3com7veskora6ambrel7kcgCh10E:
	.zero 521136
	.globl _ZN3com7veskora6ambrel7kcgTf10E
	.hidden _ZN3com7veskora6ambrel7kcgTf10E
	.type _ZN3com7veskora6ambrel7kcgTf10E,@object
	.size _ZN3com7veskora6ambrel7kcgTf10E,1003104
_ZN3com7veskora6ambrel7kcgTf10E:
	.zero 1003104
	.globl _ZN3com7veskora6ambrel7kcgKr10E
	.hidden _ZN3com7veskora6ambrel7kcgKr10E
	.type _ZN3com7veskora6ambrel7kcgKr10E,@object
	.size _ZN3com7veskora6ambrel7kcgKr10E,250416
_ZN3com7veskora6ambrel7kcgKr10E:
	.zero 250416
	.globl _ZN3com7veskora6ambrel8kcgJp10aE
	.hidden _ZN3com7veskora6ambrel8kcgJp10aE
	.type _ZN3com7veskora6ambrel8kcgJp10aE,@object
	.size _ZN3com7veskora6ambrel8kcgJp10aE,49680
_ZN3com7veskora6ambrel8kcgJp10aE:
	.zero 49680
	.globl _ZN3com7veskora6ambrel8kcgJp10hE
	.hidden _ZN3com7veskora6ambrel8kcgJp10hE
	.type _ZN3com7veskora6ambrel8kcgJp10hE,@object
	.size _ZN3com7veskora6ambrel8kcgJp10hE,13536
_ZN3com7veskora6ambrel8kcgJp10hE:
	.zero 13536
	.globl _ZN3com7veskora6ambrel8kcgJp10bE
	.hidden _ZN3com7veskora6ambrel8kcgJp10bE
	.type _ZN3com7veskora6ambrel8kcgJp10bE,@object
	.size _ZN3com7veskora6ambrel8kcgJp10bE,13536
_ZN3com7veskora6ambrel8kcgJp10bE:
	.zero 13536
	.globl _ZN3com7veskora6ambrel8kcgJp10cE
	.hidden _ZN3com7veskora6ambrel8kcgJp10cE
	.type _ZN3com7veskora6ambrel8kcgJp10cE,@object
	.size _ZN3com7veskora6ambrel8kcgJp10cE,213480
_ZN3com7veskora6ambrel8kcgJp10cE:
	.zero 213480
	.globl _ZN3com7veskora6ambrel8kcgJp10dE
	.hidden _ZN3com7veskora6ambrel8kcgJp10dE
	.type _ZN3com7veskora6ambrel8kcgJp10dE,@object
	.size _ZN3com7veskora6ambrel8kcgJp10dE,244080
_ZN3com7veskora6ambrel8kcgJp10dE:
	.zero 244080
	.globl _ZN3com7veskora6ambrel8kcgJp10iE
	.hidden _ZN3com7veskora6ambrel8kcgJp10iE
	.type _ZN3com7veskora6ambrel8kcgJp10iE,@object
	.size _ZN3com7veskora6ambrel8kcgJp10iE,33840
_ZN3com7veskora6ambrel8kcgJp10iE:
	.zero 33840
	.section .data.rel.ro,"aw"
	.balign 8
	.globl _ZN3com7veskora6ambrel20fontAData_CodePage_1E
	.hidden _ZN3com7veskora6ambrel20fontAData_CodePage_1E
	.type _ZN3com7veskora6ambrel20fontAData_CodePage_1E,@object
	.size _ZN3com7veskora6ambrel20fontAData_CodePage_1E,3848
_ZN3com7veskora6ambrel20fontAData_CodePage_1E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel20fontAData_CodePage_2E
	.hidden _ZN3com7veskora6ambrel20fontAData_CodePage_2E
	.type _ZN3com7veskora6ambrel20fontAData_CodePage_2E,@object
	.size _ZN3com7veskora6ambrel20fontAData_CodePage_2E,3848
_ZN3com7veskora6ambrel20fontAData_CodePage_2E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel20fontAData_CodePage_3E
	.hidden _ZN3com7veskora6ambrel20fontAData_CodePage_3E
	.type _ZN3com7veskora6ambrel20fontAData_CodePage_3E,@object
	.size _ZN3com7veskora6ambrel20fontAData_CodePage_3E,3848
_ZN3com7veskora6ambrel20fontAData_CodePage_3E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel20fontAData_CodePage_4E
	.hidden _ZN3com7veskora6ambrel20fontAData_CodePage_4E
	.type _ZN3com7veskora6ambrel20fontAData_CodePage_4E,@object
	.size _ZN3com7veskora6ambrel20fontAData_CodePage_4E,3848
_ZN3com7veskora6ambrel20fontAData_CodePage_4E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel20fontAData_CodePage_5E
	.hidden _ZN3com7veskora6ambrel20fontAData_CodePage_5E
	.type _ZN3com7veskora6ambrel20fontAData_CodePage_5E,@object
	.size _ZN3com7veskora6ambrel20fontAData_CodePage_5E,3848
_ZN3com7veskora6ambrel20fontAData_CodePage_5E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel20fontAData_CodePage_6E
	.hidden _ZN3com7veskora6ambrel20fontAData_CodePage_6E
	.type _ZN3com7veskora6ambrel20fontAData_CodePage_6E,@object
	.size _ZN3com7veskora6ambrel20fontAData_CodePage_6E,3848
_ZN3com7veskora6ambrel20fontAData_CodePage_6E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel20fontAData_CodePage_7E
	.hidden _ZN3com7veskora6ambrel20fontAData_CodePage_7E
	.type _ZN3com7veskora6ambrel20fontAData_CodePage_7E,@object
	.size _ZN3com7veskora6ambrel20fontAData_CodePage_7E,3848
_ZN3com7veskora6ambrel20fontAData_CodePage_7E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel20fontAData_CodePage_8E
	.hidden _ZN3com7veskora6ambrel20fontAData_CodePage_8E
	.type _ZN3com7veskora6ambrel20fontAData_CodePage_8E,@object
	.size _ZN3com7veskora6ambrel20fontAData_CodePage_8E,3848
_ZN3com7veskora6ambrel20fontAData_CodePage_8E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel20fontAData_CodePage_9E
	.hidden _ZN3com7veskora6ambrel20fontAData_CodePage_9E
	.type _ZN3com7veskora6ambrel20fontAData_CodePage_9E,@object
	.size _ZN3com7veskora6ambrel20fontAData_CodePage_9E,3848
_ZN3com7veskora6ambrel20fontAData_CodePage_9E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_10E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_10E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_10E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_10E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_10E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_11E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_11E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_11E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_11E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_11E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_12E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_12E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_12E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_12E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_12E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_13E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_13E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_13E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_13E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_13E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_14E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_14E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_14E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_14E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_14E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_15E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_15E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_15E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_15E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_15E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_16E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_16E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_16E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_16E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_16E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_17E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_17E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_17E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_17E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_17E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_18E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_18E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_18E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_18E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_18E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_19E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_19E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_19E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_19E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_19E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_20E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_20E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_20E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_20E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_20E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_21E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_21E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_21E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_21E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_21E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_22E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_22E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_22E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_22E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_22E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_23E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_23E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_23E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_23E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_23E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_24E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_24E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_24E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_24E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_24E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_25E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_25E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_25E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_25E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_25E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_26E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_26E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_26E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_26E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_26E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_27E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_27E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_27E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_27E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_27E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_28E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_28E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_28E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_28E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_28E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_29E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_29E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_29E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_29E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_29E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_30E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_30E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_30E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_30E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_30E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_31E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_31E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_31E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_31E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_31E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_32E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_32E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_32E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_32E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_32E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_33E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_33E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_33E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_33E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_33E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_34E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_34E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_34E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_34E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_34E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_35E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_35E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_35E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_35E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_35E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_36E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_36E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_36E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_36E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_36E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_37E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_37E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_37E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_37E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_37E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_38E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_38E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_38E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_38E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_38E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_39E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_39E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_39E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_39E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_39E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_40E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_40E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_40E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_40E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_40E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_41E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_41E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_41E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_41E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_41E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_42E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_42E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_42E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_42E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_42E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_43E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_43E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_43E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_43E,3856
_ZN3com7veskora6ambrel21fontAData_CodePage_43E:
	.rept 482
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_44E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_44E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_44E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_44E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_44E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_45E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_45E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_45E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_45E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_45E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_46E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_46E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_46E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_46E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_46E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_47E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_47E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_47E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_47E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_47E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_48E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_48E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_48E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_48E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_48E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_49E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_49E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_49E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_49E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_49E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_50E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_50E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_50E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_50E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_50E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_51E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_51E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_51E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_51E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_51E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_52E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_52E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_52E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_52E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_52E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_53E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_53E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_53E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_53E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_53E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontAData_CodePage_54E
	.hidden _ZN3com7veskora6ambrel21fontAData_CodePage_54E
	.type _ZN3com7veskora6ambrel21fontAData_CodePage_54E,@object
	.size _ZN3com7veskora6ambrel21fontAData_CodePage_54E,3848
_ZN3com7veskora6ambrel21fontAData_CodePage_54E:
	.rept 481
	.quad ambrelFontAPool
	.endr
	.globl _ZN3com7veskora6ambrel20fontBData_CodePage_1E
	.hidden _ZN3com7veskora6ambrel20fontBData_CodePage_1E
	.type _ZN3com7veskora6ambrel20fontBData_CodePage_1E,@object
	.size _ZN3com7veskora6ambrel20fontBData_CodePage_1E,3848
_ZN3com7veskora6ambrel20fontBData_CodePage_1E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel20fontBData_CodePage_2E
	.hidden _ZN3com7veskora6ambrel20fontBData_CodePage_2E
	.type _ZN3com7veskora6ambrel20fontBData_CodePage_2E,@object
	.size _ZN3com7veskora6ambrel20fontBData_CodePage_2E,3848
_ZN3com7veskora6ambrel20fontBData_CodePage_2E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel20fontBData_CodePage_3E
	.hidden _ZN3com7veskora6ambrel20fontBData_CodePage_3E
	.type _ZN3com7veskora6ambrel20fontBData_CodePage_3E,@object
	.size _ZN3com7veskora6ambrel20fontBData_CodePage_3E,3848
_ZN3com7veskora6ambrel20fontBData_CodePage_3E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel20fontBData_CodePage_4E
	.hidden _ZN3com7veskora6ambrel20fontBData_CodePage_4E
	.type _ZN3com7veskora6ambrel20fontBData_CodePage_4E,@object
	.size _ZN3com7veskora6ambrel20fontBData_CodePage_4E,3848
_ZN3com7veskora6ambrel20fontBData_CodePage_4E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel20fontBData_CodePage_5E
	.hidden _ZN3com7veskora6ambrel20fontBData_CodePage_5E
	.type _ZN3com7veskora6ambrel20fontBData_CodePage_5E,@object
	.size _ZN3com7veskora6ambrel20fontBData_CodePage_5E,3848
_ZN3com7veskora6ambrel20fontBData_CodePage_5E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel20fontBData_CodePage_6E
	.hidden _ZN3com7veskora6ambrel20fontBData_CodePage_6E
	.type _ZN3com7veskora6ambrel20fontBData_CodePage_6E,@object
	.size _ZN3com7veskora6ambrel20fontBData_CodePage_6E,3848
_ZN3com7veskora6ambrel20fontBData_CodePage_6E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel20fontBData_CodePage_7E
	.hidden _ZN3com7veskora6ambrel20fontBData_CodePage_7E
	.type _ZN3com7veskora6ambrel20fontBData_CodePage_7E,@object
	.size _ZN3com7veskora6ambrel20fontBData_CodePage_7E,3848
_ZN3com7veskora6ambrel20fontBData_CodePage_7E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel20fontBData_CodePage_8E
	.hidden _ZN3com7veskora6ambrel20fontBData_CodePage_8E
	.type _ZN3com7veskora6ambrel20fontBData_CodePage_8E,@object
	.size _ZN3com7veskora6ambrel20fontBData_CodePage_8E,3848
_ZN3com7veskora6ambrel20fontBData_CodePage_8E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel20fontBData_CodePage_9E
	.hidden _ZN3com7veskora6ambrel20fontBData_CodePage_9E
	.type _ZN3com7veskora6ambrel20fontBData_CodePage_9E,@object
	.size _ZN3com7veskora6ambrel20fontBData_CodePage_9E,3848
_ZN3com7veskora6ambrel20fontBData_CodePage_9E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_10E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_10E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_10E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_10E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_10E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_11E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_11E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_11E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_11E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_11E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_12E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_12E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_12E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_12E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_12E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_13E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_13E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_13E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_13E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_13E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_14E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_14E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_14E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_14E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_14E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_15E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_15E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_15E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_15E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_15E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_16E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_16E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_16E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_16E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_16E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_17E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_17E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_17E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_17E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_17E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_18E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_18E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_18E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_18E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_18E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_19E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_19E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_19E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_19E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_19E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_20E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_20E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_20E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_20E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_20E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_21E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_21E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_21E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_21E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_21E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_22E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_22E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_22E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_22E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_22E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_23E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_23E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_23E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_23E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_23E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_24E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_24E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_24E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_24E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_24E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_25E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_25E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_25E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_25E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_25E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_26E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_26E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_26E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_26E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_26E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_27E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_27E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_27E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_27E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_27E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_28E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_28E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_28E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_28E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_28E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_29E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_29E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_29E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_29E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_29E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_30E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_30E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_30E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_30E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_30E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_31E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_31E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_31E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_31E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_31E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_32E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_32E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_32E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_32E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_32E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_33E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_33E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_33E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_33E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_33E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_34E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_34E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_34E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_34E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_34E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_35E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_35E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_35E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_35E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_35E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_36E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_36E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_36E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_36E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_36E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_37E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_37E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_37E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_37E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_37E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_38E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_38E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_38E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_38E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_38E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_39E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_39E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_39E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_39E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_39E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_40E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_40E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_40E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_40E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_40E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_41E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_41E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_41E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_41E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_41E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_43E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_43E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_43E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_43E,3856
_ZN3com7veskora6ambrel21fontBData_CodePage_43E:
	.rept 482
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_46E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_46E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_46E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_46E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_46E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_47E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_47E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_47E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_47E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_47E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_48E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_48E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_48E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_48E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_48E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_49E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_49E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_49E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_49E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_49E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_50E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_50E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_50E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_50E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_50E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_51E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_51E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_51E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_51E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_51E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_52E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_52E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_52E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_52E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_52E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_53E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_53E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_53E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_53E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_53E:
	.rept 481
	.quad ambrelFontBPool
	.endr
	.globl _ZN3com7veskora6ambrel21fontBData_CodePage_54E
	.hidden _ZN3com7veskora6ambrel21fontBData_CodePage_54E
	.type _ZN3com7veskora6ambrel21fontBData_CodePage_54E,@object
	.size _ZN3com7veskora6ambrel21fontBData_CodePage_54E,3848
_ZN3com7veskora6ambrel21fontBData_CodePage_54E:
	.rept 481
	.quad ambrelFontBPool
	.endr

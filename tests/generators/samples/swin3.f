#F2    x	   y	endx	endy	class     	name      
       0	   0	 300	 160	FORM      	          
      10	  10	 110	  40	BUTTON    	both      
      10	  50	 110	  80	BUTTON    	note      
     200	  10	 210	  20	on_first  	          
     200	  30	 210	  40	on_second 	          
     200	  50	 210	  60	on_paint  	          
     200	  70	 210	  80	on_frame  	          
     200	  90	 210	 100	on_resize 	          
     230	  10	 240	  20	on_note   	          
     230	  30	 240	  40	on_focus  	          
     230	  50	 240	  60	on_again  	          
     230	  70	 240	  80	on_whole  	          
#L2 from	  to	name      
       1	   3	WM_COMMAND
       0	   5	WM_PAINT
       0	   7	WM_SIZE
       1	   4	WM_COMMAND
       0	   6	WM_PAINT
       2	  11	WM_COMMAND
       2	   8	BN_CLICKED
       2	   9	BN_SETFOCUS
       2	  10	BN_CLICKED
#P1       
- •ªŠ„‰æ–Ê - 820 10 300 160
—¼•û WS_CHILD|WS_VISIBLE|BS_PUSHBUTTON
’Ê’m WS_CHILD|WS_VISIBLE|BS_PUSHBUTTON|BS_NOTIFY










#F2    x	   y	endx	endy	class     	name      
       0	   0	 300	 200	FORM      	          
      10	  10	 110	  40	BUTTON    	b2        
      10	  50	 210	  74	EDIT      	e2        
     220	  10	 260	  30	SET       	g1        
     220	  50	 260	  70	SET       	g2        
#L2 from	  to	name      
       3	   1	SET       
       4	   1	SET       
       3	   2	SET       
#P1       
- ÉTÉuâÊñ  - CENTERING CENTERING 300 200
ï¬Ç∂ÇÈ WS_CHILD|WS_VISIBLE|BS_PUSHBUTTON
ÉÅÉÇ WS_CHILD|WS_VISIBLE|WS_BORDER



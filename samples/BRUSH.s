/* BRUSH: a solid brush of an RGB colour */
struct BRUSH {
	BYTE red;
	BYTE green;
	BYTE blue;
};

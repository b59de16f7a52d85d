/* MENUM: the enable state of the item above it, such as MF_GRAYED */
struct MENUM {
	UINT enable;
};

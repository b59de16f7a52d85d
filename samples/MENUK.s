/* MENUK: the check state of the item above it, such as MF_CHECKED */
struct MENUK {
	UINT check;
};

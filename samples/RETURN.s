/* RETURN: the value a message or command returns */
struct RETURN {
	LONG value;
};

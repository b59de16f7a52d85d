/* APP: the application form's top box: field 2 N shows each window with its show links */
struct APP {
	LPSTR unused0;
	LPSTR unused1;
	LPSTR show;
};

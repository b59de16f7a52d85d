/* Switches on a; case 1 only breaks, so f does the same for every a. */
int f(int a)
{
	switch (a) {
	case 1:
		break;
	}
}

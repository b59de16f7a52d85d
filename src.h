}
}
	switch (m) {
	case 1:
	}

// Empty bodies of route's functions that are declared but not built yet; each
// changes nothing until its own file replaces it here. None wait now.

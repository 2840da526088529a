// A file of fmcore in no layer folder.

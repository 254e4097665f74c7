// The text parser's files are added beside this one.

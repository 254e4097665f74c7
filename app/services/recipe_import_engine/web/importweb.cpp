// The page readers. files are added beside this one.

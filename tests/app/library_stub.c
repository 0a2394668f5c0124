/* Stands in for a library that cannot be loaded: it has the library's name and none of its
   functions. */
int spindex_library_stub;

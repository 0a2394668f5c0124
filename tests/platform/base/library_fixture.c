/* A library the run-time loading tests open: one function, one number. */
int fixture_add(int a, int b) { return a + b; }
const int fixture_number = 42;

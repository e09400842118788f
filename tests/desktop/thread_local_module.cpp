// A library that the exit test loads at run time: each thread gets the block of its thread-local variables when it
// first touches them, from malloc, as it does in the GL driver's libraries.

namespace {

thread_local char t_variables[24];

} // namespace

extern "C" char* ThreadLocalBlock()
{
    t_variables[0] = 1;
    return t_variables;
}

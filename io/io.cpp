// Anchor for the I/O library while it has few sources of its own.
namespace GlimDeckIo {
int Anchor()
{
    return 0;
}
} // namespace GlimDeckIo

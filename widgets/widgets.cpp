// Anchor for the common-widget library while it has few sources of its own.
namespace GlimDeckWidgets {
int Anchor()
{
    return 0;
}
} // namespace GlimDeckWidgets

// Anchor for the resource library; the resource data itself is generated.
namespace GlimDeckResources {
int Anchor()
{
    return 0;
}
} // namespace GlimDeckResources

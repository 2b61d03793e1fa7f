// Placeholder translation unit until the window lands.
namespace velmoria {
int appPlaceholder() { return 0; }
}  // namespace velmoria

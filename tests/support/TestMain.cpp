// Shared test support lives here; this file keeps the library non-empty.
namespace gw::test {
int SupportLibraryAnchor() { return 0; }
}  // namespace gw::test

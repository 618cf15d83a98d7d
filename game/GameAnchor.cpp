namespace gushwell {
int GameLibraryAnchor() { return 0; }
}  // namespace gushwell

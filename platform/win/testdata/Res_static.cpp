// A static library whose only content is its resources.
int QxResStaticUnused() { return 0; }

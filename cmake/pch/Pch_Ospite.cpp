// The precompiled headers of a kind are built once, here, and reused by every target of that kind.

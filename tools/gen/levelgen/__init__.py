"""The levels of the level scene, one module per family of levels, and the pieces they share."""

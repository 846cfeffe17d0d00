"""The shapes, recipes and file format of the generated meshes."""

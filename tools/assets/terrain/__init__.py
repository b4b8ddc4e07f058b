"""Level pictures: each level's terrain, drawn from its own ground polygons, and the region backdrop."""
from . import backdrop, ground  # noqa: F401  (they register their art)

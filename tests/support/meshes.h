#pragma once

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

using Triangles = std::vector<std::array<unsigned, 3>>;

/// How the triangles of a mesh fit together.
struct MeshSeams
{
    using Edge = std::pair<unsigned, unsigned>;

    /// Edges that no triangle runs along in the opposite direction: the rim of the mesh, and any cracks.
    std::vector<Edge> open;
    /// How often a triangle runs along an edge in the same direction as another. That takes a triangle that
    /// is wound the wrong way, or more than two on one edge.
    int clashes = 0;

    explicit MeshSeams(const Triangles& triangles)
    {
        std::vector<Edge> edges;
        for (const auto& [a, b, c] : triangles)
            edges.insert(edges.end(), {{a, b}, {b, c}, {c, a}});
        std::sort(edges.begin(), edges.end());
        clashes = int(edges.end() - std::unique(edges.begin(), edges.end()));
        edges.resize(edges.size() - clashes);
        for (const auto& [from, to] : edges) {
            if (!std::binary_search(edges.begin(), edges.end(), Edge(to, from)))
                open.emplace_back(from, to);
        }
    }
};

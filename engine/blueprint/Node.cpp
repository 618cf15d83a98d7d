#include "engine/blueprint/Node.h"

namespace gw {

Node Node::Named(std::string name, std::vector<Node> children) {
    Node node;
    node.name = std::move(name);
    node.children = std::move(children);
    return node;
}

Node Node::Element(std::string name, UiRect rect, std::vector<Node> children) {
    Node node = Named(std::move(name), std::move(children));
    node.rect = rect;
    return node;
}

Node Node::Group(std::vector<Node> nodes) {
    Node node = Named("", std::move(nodes));
    node.group = true;
    return node;
}

}  // namespace gw
